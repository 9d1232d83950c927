/*
 * Loads the compiled-in translation file of one language, starting with English; a failed load is
 * logged, and localeName_ still holds the new language.
 */
#include "l10n/app_translator.h"

#include "core/log.h"

AppTranslator::AppTranslator(QObject* parent)
    : QTranslator(parent)
{
    setLocaleName(QStringLiteral("en"));
}

void AppTranslator::setLocaleName(const QString& localeName)
{
    localeName_ = localeName == u"he" ? localeName : QStringLiteral("en");
    const QString file = QStringLiteral(":/i18n/corvina_%1.qm").arg(localeName_);
    if (!load(file)) {
        logLine(QStringLiteral("cannot load the texts ") + file);
    }
}
