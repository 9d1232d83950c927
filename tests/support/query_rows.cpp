/*
 * Runs a query to its end and returns one text per row, its values joined by commas and SQL nulls
 * spelled out.
 */
#include "query_rows.h"

QStringList queryRows(SqliteConnection& db, const QString& sql)
{
    auto statement = db.prepare(sql);
    QStringList result;
    while (statement.step()) {
        QStringList values;
        for (int column = 0; column < statement.columnCount(); ++column) {
            values << (statement.isNull(column) ? QStringLiteral("NULL") : statement.text(column));
        }
        result << values.join(QLatin1Char(','));
    }
    return result;
}
