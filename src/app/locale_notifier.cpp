#include "app/locale_notifier.h"

#include "app/resolve_locale.h"
#include "data/db/app_database.h"

namespace {

const QString settingKey = QStringLiteral("locale");

} // namespace

LocaleNotifier::LocaleNotifier(AppDatabase& db, QObject* parent)
    : QObject(parent)
    , db_(db)
    , locale_(resolveLocale(db.getSetting(settingKey)))
{}

void LocaleNotifier::set(const QString& locale)
{
    const QString code = currentLanguageCode(locale);
    db_.setSetting(settingKey, code);
    const QString language = resolveLocale(code);
    if (language == locale_)
        return;
    locale_ = language;
    emit localeChanged();
}
