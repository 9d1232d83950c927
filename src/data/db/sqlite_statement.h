#pragma once

#include "data/db/sql_value.h"

#include <optional>
#include <QString>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement. Parameters and columns are counted from 1 and 0 as SQLite counts them.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int index, const SqlValue& value);
    template <typename T>
    void bind(int index, const std::optional<T>& value)
    {
        bind(index, value ? toSqlValue(*value) : SqlValue{});
    }
    void bind(int index, qint64 value) { bind(index, SqlValue{value}); }
    void bind(int index, int value) { bind(index, SqlValue{qint64{value}}); }
    void bind(int index, bool value) { bind(index, SqlValue{qint64{value ? 1 : 0}}); }
    void bind(int index, const QString& value) { bind(index, SqlValue{value}); }
    // Binds the parameter written with its name (":name") in the statement.
    template <typename T>
    void bind(const char* name, const T& value)
    {
        bind(parameterIndex(name), value);
    }
    // Binds the values to parameters 1, 2, … in order.
    void bindAll(const std::vector<SqlValue>& values);

    // Advances to the next row; false when the statement is done.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Makes the statement ready to run again with new values.
    void reset();

    bool isNull(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    QString text(int column) const;
    std::optional<qint64> optionalInt64(int column) const;
    std::optional<QString> optionalText(int column) const;

    int parameterCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    // The position of the named result column; for "SELECT *" over tables whose columns arrived by
    // upgrade in different orders. Fails with DatabaseError when there is no such column.
    int columnIndex(const char* name) const;
    // The same, or -1 when the statement has no such column.
    int findColumn(const char* name) const;

private:
    static SqlValue toSqlValue(qint64 value) { return value; }
    static SqlValue toSqlValue(int value) { return qint64{value}; }
    static SqlValue toSqlValue(const QString& value) { return value; }

    // Fails with DatabaseError when the statement has no parameter of that name.
    int parameterIndex(const char* name) const;
    [[noreturn]] void fail(int rc) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};
