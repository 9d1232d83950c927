#include "data/db/database_error.h"

#include <sqlite3.h>

bool DatabaseError::diskFull() const noexcept
{
    return (code_ & 0xff) == SQLITE_FULL;
}

bool DatabaseError::readOnly() const noexcept
{
    const int primary = code_ & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

bool DatabaseError::busy() const noexcept
{
    return (code_ & 0xff) == SQLITE_BUSY;
}
