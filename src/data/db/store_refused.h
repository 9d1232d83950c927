#pragma once

#include "core/app_error.h"

// The store file is one this build must not use; it was left as it was.
class StoreRefused : public AppError {
public:
    enum class Reason {
        newerVersion, // a newer version of the program made it
        notOurs,      // another program's file: what it holds is nothing the program makes
    };

    StoreRefused(Reason reason, QString message)
        : AppError(std::move(message))
        , reason_(reason)
    {}

    Reason reason() const noexcept { return reason_; }

private:
    Reason reason_;
};
