/*
 * Wraps one compiled SQLite statement: the constructor compiles it, bind() fills its parameters,
 * step() runs it to the next row and the column getters read that row. Columns hold values only
 * after step() has returned true and until the next step() or reset(). To run the statement again,
 * call reset() first, then bind. Errors from preparing, binding and stepping go through fail(),
 * which turns the connection's state into a DatabaseError, so the connection must outlive the
 * statement.
 */
#include "data/db/sqlite_statement.h"

#include "data/db/database_error.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql)
    : db_(db)
{
    const QByteArray utf8 = sql.toUtf8();
    // The null last argument drops the tail, so only the first statement in sql is compiled. On
    // failure SQLite leaves stmt_ null, so throwing from the constructor leaks nothing although
    // the destructor will not run.
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        fail(rc);
    }
}

SqliteStatement::~SqliteStatement()
{
    // Finalizing null does nothing, which covers a moved-from statement.
    sqlite3_finalize(stmt_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_)
    , stmt_(std::exchange(other.stmt_, nullptr))
{}

void SqliteStatement::bind(int index, const SqlValue& value)
{
    int rc = SQLITE_OK;
    if (const auto* integer = std::get_if<qint64>(&value)) {
        rc = sqlite3_bind_int64(stmt_, index, *integer);
    } else if (const auto* number = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(stmt_, index, *number);
    } else if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes now, because utf8 is gone before step()
        // reads them. A null QString is bound as empty text; only an empty SqlValue gives NULL.
        rc = sqlite3_bind_text64(stmt_, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        rc = sqlite3_bind_null(stmt_, index);
    }
    if (rc != SQLITE_OK) {
        fail(rc);
    }
}

void SqliteStatement::bindAll(const std::vector<SqlValue>& values)
{
    for (size_t i = 0; i < values.size(); ++i) {
        bind(static_cast<int>(i) + 1, values[i]);
    }
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    switch (rc) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    // A busy database ends up here too, so a caller sees it as an exception and not as "no more
    // rows".
    default:
        fail(rc);
    }
}

void SqliteStatement::run()
{
    while (step()) {
    }
}

void SqliteStatement::reset()
{
    // The result is ignored because sqlite3_reset only repeats the error of the last step, which
    // step() has already thrown.
    sqlite3_reset(stmt_);
    // A reset keeps the old bindings, so without this a parameter left unbound would carry the
    // previous run's value instead of NULL.
    sqlite3_clear_bindings(stmt_);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

qint64 SqliteStatement::int64(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

QString SqliteStatement::text(int column) const
{
    // The text is fetched before its length, since this call may convert the value to UTF-8 and
    // change the byte count. NULL gives a null pointer and 0 bytes, hence a null QString.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(stmt_, column));
}

std::optional<qint64> SqliteStatement::optionalInt64(int column) const
{
    // int64() reads NULL as 0, so the type has to be asked first to tell the two apart.
    if (isNull(column)) {
        return std::nullopt;
    }
    return int64(column);
}

std::optional<QString> SqliteStatement::optionalText(int column) const
{
    if (isNull(column)) {
        return std::nullopt;
    }
    return text(column);
}

int SqliteStatement::parameterCount() const
{
    return sqlite3_bind_parameter_count(stmt_);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

int SqliteStatement::columnIndex(const char* name) const
{
    const int column = findColumn(name);
    if (column < 0) {
        throw DatabaseError(QStringLiteral("no column %1").arg(QLatin1String(name)));
    }
    return column;
}

int SqliteStatement::findColumn(const char* name) const
{
    // Compares case-sensitively and takes the leftmost match when a join repeats a name. The scan
    // runs on each call, so look a column up once before looping over rows.
    for (int column = 0; column < columnCount(); ++column) {
        if (qstrcmp(sqlite3_column_name(stmt_, column), name) == 0) {
            return column;
        }
    }
    return -1;
}

int SqliteStatement::parameterIndex(const char* name) const
{
    // The name includes its prefix, as in ":id". SQLite counts parameters from 1, which leaves 0
    // to mean "not found".
    const int index = sqlite3_bind_parameter_index(stmt_, name);
    if (index == 0) {
        throw DatabaseError(QStringLiteral("no parameter %1").arg(QLatin1String(name)));
    }
    return index;
}

void SqliteStatement::fail(int rc) const
{
    throw DatabaseError::of(db_, rc);
}
