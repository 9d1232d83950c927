#pragma once

#include "data/db/sqlite_statement.h"

#include <QString>

struct sqlite3;

// One open SQLite connection, closed when the object goes away.
class SqliteConnection {
public:
    // Opens the file for reading and writing, creating it when missing. Fails when SQLite
    // can only read it.
    static SqliteConnection open(const QString& path);

    ~SqliteConnection();
    SqliteConnection(SqliteConnection&& other) noexcept;
    SqliteConnection& operator=(SqliteConnection&&) = delete;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs one or more statements separated by semicolons, discarding any rows.
    void exec(const QString& sql);
    SqliteStatement prepare(const QString& sql);
    // The first column of the first row of a query.
    qint64 queryInt64(const QString& sql);
    qint64 lastInsertRowId() const;
    // Waits for another connection's lock as long as it is held, instead of failing after the
    // busy time-out. Only for connections of worker threads.
    void waitForLocks();

private:
    explicit SqliteConnection(sqlite3* db)
        : db_(db)
    {}

    sqlite3* db_;
};
