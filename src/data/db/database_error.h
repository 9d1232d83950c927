#pragma once

#include "core/app_error.h"

struct sqlite3;

// A failed store operation, carrying SQLite's message and result code.
class DatabaseError : public AppError {
public:
    // code: SQLite's result code, the extended one where SQLite gives it; 0 when the failure did
    // not come from SQLite.
    explicit DatabaseError(QString message, int code = 0)
        : AppError(std::move(message))
        , code_(code)
    {}

    // The failure of a call on the connection that returned rc: SQLite's message and its extended
    // code when that still belongs to this failure, else rc.
    static DatabaseError of(sqlite3* db, int rc);

    // SQLite's primary result code (SQLITE_BUSY, SQLITE_FULL…); 0 when not from SQLite.
    int primaryCode() const noexcept { return code_ & 0xff; }
    // The extended result code (SQLITE_READONLY_DIRECTORY…) when SQLite gave one, else the primary.
    int extendedCode() const noexcept { return code_; }

    // The file system has no room left for the store.
    bool diskFull() const noexcept;
    // The store's file or folder cannot be written.
    bool readOnly() const noexcept;
    // Another connection held a lock that this operation could not wait for.
    bool busy() const noexcept;

private:
    int code_;
};
