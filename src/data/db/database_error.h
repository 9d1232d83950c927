#pragma once

#include "core/app_error.h"

// A failed store operation, carrying SQLite's message and result code.
class DatabaseError : public AppError {
public:
    // code: SQLite's (extended) result code; 0 when the failure did not come from SQLite.
    explicit DatabaseError(QString message, int code = 0)
        : AppError(std::move(message))
        , code_(code)
    {}

    // The file system has no room left for the store.
    bool diskFull() const noexcept;
    // The store's file or folder cannot be written.
    bool readOnly() const noexcept;
    // Another connection held a lock that this operation could not wait for.
    bool busy() const noexcept;

private:
    int code_;
};
