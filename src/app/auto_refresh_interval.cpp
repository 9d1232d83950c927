#include "app/auto_refresh_interval.h"

#include "data/db/app_database.h"

namespace {

const QString settingKey = QStringLiteral("auto_refresh_hours");

int storedHours(AppDatabase& db)
{
    bool ok = false;
    const int hours = db.getSetting(settingKey).value_or(QString()).toInt(&ok);
    return ok ? hours : AutoRefreshInterval::defaultHours;
}

} // namespace

AutoRefreshInterval::AutoRefreshInterval(AppDatabase& db, QObject* parent)
    : QObject(parent)
    , db_(db)
    , hours_(storedHours(db))
{}

void AutoRefreshInterval::set(int hours)
{
    db_.setSetting(settingKey, QString::number(hours));
    hours_ = hours;
    emit hoursChanged();
}
