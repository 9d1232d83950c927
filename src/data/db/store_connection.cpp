#include "data/db/store_connection.h"

#include "data/db/database_error.h"

#include <chrono>
#include <thread>

namespace {

constexpr std::chrono::milliseconds boundedWait{5000};

// Switching a new file to WAL needs it alone for a moment, and SQLite answers "busy" at once,
// without waiting, while another connection is opening the same file: so wait here instead.
void useWriteAheadLog(SqliteConnection& connection)
{
    const auto deadline = std::chrono::steady_clock::now() + boundedWait;
    for (;;) {
        try {
            connection.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            return;
        } catch (const DatabaseError& error) {
            if (!error.busy() || std::chrono::steady_clock::now() > deadline) {
                throw;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

SqliteConnection connectToStore(const QString& path, LockWait wait)
{
    auto connection = SqliteConnection::open(path);
    if (wait == LockWait::whileHeld) {
        connection.waitForLocks();
    } else {
        connection.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(boundedWait.count()));
    }
    return connection;
}

void applyStoreSettings(SqliteConnection& connection)
{
    useWriteAheadLog(connection);
    connection.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

SqliteConnection openStoreConnection(const QString& path, LockWait wait)
{
    auto connection = connectToStore(path, wait);
    applyStoreSettings(connection);
    return connection;
}

bool truncateWriteAheadLog(SqliteConnection& connection)
{
    try {
        // A worker's connection would wait for the others as long as they read.
        connection.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(boundedWait.count()));
        auto checkpoint = connection.prepare(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        return checkpoint.step() && checkpoint.int64(0) == 0;
    } catch (const DatabaseError&) {
        return false;
    }
}
