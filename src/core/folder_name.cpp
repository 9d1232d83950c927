/*
 * Splits a path at both slash kinds, drops empty pieces and returns the last one, or an empty
 * string when nothing is left, as for "/".
 */
#include "core/folder_name.h"

#include <QRegularExpression>
#include <QStringList>

QString folderName(const QString& path)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList pieces = path.split(separators, Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.last();
}
