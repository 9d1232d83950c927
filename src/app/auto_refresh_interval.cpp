/*
 * Reads the refresh interval once at construction, then serves it from memory while set() passes
 * new values to the writer.
 */
#include "app/auto_refresh_interval.h"

#include "data/db/app_database.h"
#include "data/db/store_writer.h"

namespace {

const QString settingKey = QStringLiteral("auto_refresh_hours");

int storedHours(AppDatabase& db)
{
    bool ok = false;
    // A missing setting becomes an empty string, which fails to parse and gives 24; a stored "0"
    // parses and stays 0.
    const int hours = db.getSetting(settingKey).value_or(QString()).toInt(&ok);
    return ok ? hours : AutoRefreshInterval::defaultHours;
}

} // namespace

AutoRefreshInterval::AutoRefreshInterval(AppDatabase& db, StoreWriter& writer, QObject* parent)
    : QObject(parent)
    , writer_(writer)
    , hours_(storedHours(db))
{}

void AutoRefreshInterval::set(int hours)
{
    writer_.saveSetting(settingKey, QString::number(hours));
    hours_ = hours;
    emit hoursChanged();
}
