/*
 * Joins the parts as they are; an empty path leaves a final "/".
 */
#include "app/update/site_link.h"

QString siteLink(const QString& base, const QString& localeCode, const QString& path)
{
    const bool hebrew = localeCode == QStringLiteral("he");
    return base + (hebrew ? QStringLiteral("/he") : QString()) + QLatin1Char('/') + path;
}
