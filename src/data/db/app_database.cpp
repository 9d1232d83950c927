#include "data/db/app_database.h"

#include "data/db/database_error.h"

#include <thread>

namespace {

constexpr std::chrono::milliseconds lockWait{5000};

// Switching a new file to WAL needs it alone for a moment, and SQLite answers "busy" at once,
// without waiting, while another connection is opening the same file: so wait here instead.
void useWriteAheadLog(SqliteConnection& connection)
{
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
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

std::unique_ptr<AppDatabase> AppDatabase::open(const QString& path)
{
    auto connection = SqliteConnection::open(path);
    connection.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(lockWait.count()));
    useWriteAheadLog(connection);
    connection.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // What the interface deletes (sources with the passwords in their addresses) is overwritten,
    // not just unlinked. The imports' own connections go without: they replace channels in bulk.
    connection.exec(QStringLiteral("PRAGMA secure_delete = ON"));
    std::unique_ptr<AppDatabase> database(new AppDatabase(std::move(connection)));
    database->migrate();
    return database;
}

void AppDatabase::checkpoint(const QString& path)
{
    auto connection = SqliteConnection::open(path);
    connection.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(lockWait.count()));
    connection.queryInt64(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}
