/*
 * Keeps one language's translation file loaded, at first that of the first interface language.
 */
#include "l10n/app_translator.h"

#include "core/log.h"
#include "l10n/interface_languages.h"

AppTranslator::AppTranslator(QObject* parent)
    : QTranslator(parent)
{
    setLocaleName(interfaceLanguages().front().code);
}

void AppTranslator::setLocaleName(const QString& localeName)
{
    localeName_ = interfaceLanguage(localeName).code;
    const QString file = QStringLiteral(":/i18n/corvina_%1.qm").arg(localeName_);
    // load() discards the old texts first, so a failure leaves none.
    if (!load(file)) {
        logLine(QStringLiteral("cannot load the texts ") + file);
    }
}
