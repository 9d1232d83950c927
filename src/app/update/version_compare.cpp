/*
 * Turns both versions into lists of numbers and lets the first differing position decide.
 */
#include "app/update/version_compare.h"

#include <algorithm>
#include <QList>
#include <QStringList>

namespace {

QList<qlonglong> numbersOf(const QString& version)
{
    QList<qlonglong> numbers;
    // Without a "+" indexOf() gives -1, and left(-1) returns the whole text.
    const QStringList parts = version.left(version.indexOf(QLatin1Char('+'))).split(QLatin1Char('.'));
    for (const QString& part : parts) {
        bool ok = false;
        const qlonglong number = part.toLongLong(&ok);
        numbers.append(ok ? number : 0);
    }
    return numbers;
}

} // namespace

int compareVersions(const QString& a, const QString& b)
{
    const QList<qlonglong> left = numbersOf(a);
    const QList<qlonglong> right = numbersOf(b);
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        // Compared as numbers, so 1.10 is higher than 1.9; value() supplies 0 past the end of the
        // shorter list.
        const qlonglong x = left.value(i, 0);
        const qlonglong y = right.value(i, 0);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return 0;
}
