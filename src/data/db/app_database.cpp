#include "data/db/app_database.h"

std::unique_ptr<AppDatabase> AppDatabase::open(const QString& path, LockWait wait)
{
    auto connection = connectToStore(path, wait);
    // Before anything marks the file: a file that is not for this build is left as it is.
    refuseForeignFile(connection);
    applyStoreSettings(connection);
    // What the interface deletes (sources with the passwords in their addresses) is overwritten,
    // not just unlinked. The imports' own connections go without: they replace channels in bulk.
    connection.exec(QStringLiteral("PRAGMA secure_delete = ON"));
    std::unique_ptr<AppDatabase> database(new AppDatabase(std::move(connection)));
    database->migrate();
    return database;
}

void AppDatabase::checkpoint(const QString& path)
{
    openStoreConnection(path, LockWait::bounded)
        .queryInt64(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

bool AppDatabase::truncateLog()
{
    return truncateWriteAheadLog(db_);
}
