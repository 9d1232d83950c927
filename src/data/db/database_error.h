#pragma once

#include "core/app_error.h"

// A failed store operation, carrying SQLite's message.
class DatabaseError : public AppError {
public:
    using AppError::AppError;
};
