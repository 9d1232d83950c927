#pragma once

#include <QString>

// True when the text holds a right-to-left letter (U+0590 to U+08FF: Hebrew, Arabic, Syriac, Thaana, N'Ko,
// Samaritan, Mandaic and the Arabic extensions).
bool hasRtl(const QString& text);

// The text between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE, so that a title of the other
// direction cannot reorder the line around it.
QString isolate(const QString& text);

// Outside text (names, groups, titles) as it may be shown: without the explicit embeddings and
// overrides (U+202A to U+202E), which would show it reversed or in a direction of their choosing
// even when closed again, and without the isolates (U+2066 to U+2069) that open without a closer
// or close without an opener; balanced isolates stay, since they only keep a part of the text in
// its own direction. Every other character, the implicit marks (LRM, RLM, ALM) among them, stays.
QString neutralizeDirection(const QString& text);
