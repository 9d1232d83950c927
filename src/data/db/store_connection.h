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
