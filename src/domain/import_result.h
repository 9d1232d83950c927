#pragma once

#include "core/app_error.h"
#include "domain/failure_reason.h"

// The outcome of a successful playlist import.
struct ImportResult {
    qint64 channels = 0; // channels stored
    qint64 skipped = 0;  // entries the parser dropped

    bool operator==(const ImportResult&) const = default;
};

// The failure of a playlist import; the message is shown after "Failed to load playlist: ".
class ImportException : public AppError {
public:
    using AppError::AppError;
};

// An import the user stopped: nothing of it was written, and whatever it downloaded is gone.
class ImportCancelled : public ImportException {
public:
    ImportCancelled()
        : ImportException(failureMessage(FailureKind::Cancelled))
    {}
};
