#include "l10n/bidi.h"

#include <algorithm>

bool hasRtl(const QString& text)
{
    // The range lies within the basic plane, so surrogate halves never match.
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0x0590 && c.unicode() <= 0x08FF; });
}

QString isolate(const QString& text)
{
    return QChar(0x2068) + text + QChar(0x2069);
}
