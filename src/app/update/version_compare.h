#pragma once

#include <QString>

// -1 when version a is lower than b, 1 when higher, 0 when equal. Everything from the first "+"
// on is build information and does not count; the rest is compared number by number at its dots,
// a part that is not a number counting as 0 and a missing part as 0, so 1.2 equals 1.2.0.
int compareVersions(const QString& a, const QString& b);
