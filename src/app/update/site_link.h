#pragma once

#include <QString>

// An address on the maker's web site: the base, "/he" when the interface language is Hebrew ("he"), then
// "/" and the path ("download/", "changelog/", "contact/" or nothing).
QString siteLink(const QString& base, const QString& localeCode, const QString& path = QString());
