#include "data/db/sqlite_connection.h"

#include "data/db/database_error.h"

#include <algorithm>
#include <chrono>
#include <sqlite3.h>
#include <thread>

SqliteConnection SqliteConnection::open(const QString& path)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteConnection connection(db); // owns the handle even when opening failed
    if (rc != SQLITE_OK) {
        throw DatabaseError::of(db, rc);
    }
    // SQLite quietly falls back to reading when the file is write-protected; we need to write.
    if (sqlite3_db_readonly(db, "main") == 1) {
        throw DatabaseError(QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY)), SQLITE_READONLY);
    }
    return connection;
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close_v2(db_);
}

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr))
{}

void SqliteConnection::exec(const QString& sql)
{
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        throw DatabaseError::of(db_, rc);
    }
}

void SqliteConnection::waitForLocks()
{
    // Short naps at first, so a write that meets a brief lock lands at once; never more than 20 ms
    // after the lock goes.
    const auto nap = [](void*, int attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(attempt + 1, 20)));
        return 1;
    };
    sqlite3_busy_handler(db_, nap, nullptr);
}

SqliteStatement SqliteConnection::prepare(const QString& sql)
{
    return SqliteStatement(db_, sql);
}

qint64 SqliteConnection::queryInt64(const QString& sql)
{
    auto statement = prepare(sql);
    return statement.step() ? statement.int64(0) : 0;
}

qint64 SqliteConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(db_);
}
