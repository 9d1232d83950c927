#include "l10n/app_translator.h"

#include "l10n/text_table.h"

AppTranslator::AppTranslator(QObject* parent)
    : QTranslator(parent)
    , localeName_(QStringLiteral("en"))
{}

void AppTranslator::setLocaleName(const QString& localeName)
{
    localeName_ = localeName;
}

QString AppTranslator::translate(const char*, const char* sourceText, const char*, int) const
{
    // A null answer makes Qt show the source text, which is the English form.
    if (localeName_ != u"he" || !sourceText)
        return {};
    return hebrewText(QString::fromUtf8(sourceText));
}
