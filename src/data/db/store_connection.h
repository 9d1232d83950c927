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

// Opens the store file with the settings every connection to it shares: the lock wait,
// write-ahead logging and foreign keys.
SqliteConnection openStoreConnection(const QString& path, LockWait wait);
