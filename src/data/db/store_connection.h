#pragma once

#include "data/db/sqlite_connection.h"

#include <QString>

// How long a connection waits for another connection's write lock.
enum class LockWait {
    // A few seconds, then "busy": the interface thread must not hang behind an import.
    bounded,
    // As long as the lock is held: worker threads queue behind an import instead of failing.
    whileHeld,
};

// Opens the store file with the lock wait alone: nothing in the file is changed yet, so what it
// holds can be looked at first.
SqliteConnection connectToStore(const QString& path, LockWait wait);
// The settings every connection to the store shares: write-ahead logging, which the file keeps,
// and foreign keys.
void applyStoreSettings(SqliteConnection& connection);
// connectToStore with applyStoreSettings.
SqliteConnection openStoreConnection(const QString& path, LockWait wait);

// Copies what the write-ahead log holds into the file and empties the log, so that neither a failed
// write (a log grown until the disk was full, then rolled back) nor a deletion stays in it. Waits the
// bounded time for other connections to finish reading, then gives up and leaves the log as it is;
// returns whether it was emptied.
bool truncateWriteAheadLog(SqliteConnection& connection);
