#pragma once

#include <QString>

// True when the text holds a right-to-left letter (U+0590 to U+08FF: Hebrew, Arabic, Syriac, Thaana, N'Ko,
// Samaritan, Mandaic and the Arabic extensions).
bool hasRtl(const QString& text);

// The text between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE, so that a title of the other
// direction cannot reorder the line around it.
QString isolate(const QString& text);
