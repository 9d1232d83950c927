/*
 * Resolves the interface language once from the stored setting and the system's languages, then
 * looks up direction and font in the language table by that code at each call. One signal
 * therefore covers the code, the direction and the font alike.
 */
#include "app/locale_notifier.h"

#include "app/resolve_locale.h"
#include "data/db/app_database.h"
#include "data/db/store_writer.h"
#include "l10n/interface_languages.h"

#include <QVariantMap>

namespace {

const QString settingKey = QStringLiteral("locale");

} // namespace

LocaleNotifier::LocaleNotifier(AppDatabase& db, StoreWriter& writer, const QStringList& systemLanguages,
                               QObject* parent)
    : QObject(parent)
    , writer_(writer)
    , locale_(resolveLocale(db.getSetting(settingKey), systemLanguages))
{}

bool LocaleNotifier::rightToLeft() const
{
    return interfaceLanguage(locale_).conventions.textDirection() == Qt::RightToLeft;
}

QString LocaleNotifier::fontFamily() const
{
    return interfaceLanguage(locale_).fontFamily;
}

QVariantList LocaleNotifier::languages()
{
    QVariantList languages;
    for (const InterfaceLanguage& language : interfaceLanguages())
        languages.append(
            QVariantMap{{QStringLiteral("code"), language.code}, {QStringLiteral("name"), language.name}});
    return languages;
}

void LocaleNotifier::set(const QString& locale)
{
    const QString code = currentLanguageCode(locale);
    writer_.saveSetting(settingKey, code);
    const QString language = resolveLocale(code);
    // The setting has been written by now even if the language in use stays the same, since a
    // different code may resolve to the same language. Only the signal is spared.
    if (language == locale_)
        return;
    locale_ = language;
    emit localeChanged();
}
