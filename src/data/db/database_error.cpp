/*
 * Turns a failed SQLite call into an error and sorts it by primary code, whatever extended code it
 * carries.
 */
#include "data/db/database_error.h"

#include <sqlite3.h>

DatabaseError DatabaseError::of(sqlite3* db, int rc)
{
    const int extended = sqlite3_extended_errcode(db);
    // The low byte is the primary code: an extended 517 (SQLITE_BUSY_SNAPSHOT) fits an rc of 5, so
    // the finer code is kept.
    return DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)),
                         (extended & 0xff) == (rc & 0xff) ? extended : rc);
}

bool DatabaseError::diskFull() const noexcept
{
    return primaryCode() == SQLITE_FULL;
}

bool DatabaseError::readOnly() const noexcept
{
    const int primary = primaryCode();
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

bool DatabaseError::busy() const noexcept
{
    return primaryCode() == SQLITE_BUSY;
}
