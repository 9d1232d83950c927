/*
 * Holds the resolved language apart from the stored code. set() writes the code even when the
 * language stays the same, resolves it as the constructor does, and signals only when the result
 * differs.
 */
#include "app/locale_notifier.h"

#include "app/resolve_locale.h"
#include "data/db/app_database.h"
#include "data/db/store_writer.h"

namespace {

const QString settingKey = QStringLiteral("locale");

} // namespace

LocaleNotifier::LocaleNotifier(AppDatabase& db, StoreWriter& writer, QObject* parent)
    : QObject(parent)
    , writer_(writer)
    , locale_(resolveLocale(db.getSetting(settingKey)))
{}

void LocaleNotifier::set(const QString& locale)
{
    const QString code = currentLanguageCode(locale);
    writer_.saveSetting(settingKey, code);
    const QString language = resolveLocale(code);
    if (language == locale_)
        return;
    locale_ = language;
    emit localeChanged();
}
