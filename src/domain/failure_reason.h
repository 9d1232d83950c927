#pragma once

#include <QString>

// Why an import or a guide download failed. The message, in English, is what is stored, logged and
// handed to callers; its kind and value let the interface say the same in the user's language.
enum class FailureKind {
    Other,          // value: the whole message, in the words of the library that failed
    FileNotFound,   // value: the path
    FolderNotFound, // value: the path
    NoVideoFiles,   // value: the folder
    NoChannels,
    PlaylistTooLarge, // value: the limit, as "512 MB"
    TooManyEntries,   // value: the limit, as "2,000,000"
    GuideTooLarge,    // value: the limit, as "2 GB"
    HttpStatus,       // value: the status code
    TooSlow,
    DownloadTooLong, // value: the time allowed, in milliseconds
    NoAnswer,        // value: the time allowed, in milliseconds
    NoData,          // value: the time allowed, in milliseconds
    TooManyRedirects,
    DownloadCut,
    GzipStart,
    GzipCut,
    GzipBad, // value: the decompressor's words
    Cancelled,
    SourceGone,
    NotLoaded,
    Parse, // value: the message of the reading that failed
};

struct FailureReason {
    FailureKind kind = FailureKind::Other;
    QString value;

    bool operator==(const FailureReason&) const = default;
};

// The English message of a failure.
QString failureMessage(FailureKind kind, const QString& value = {});

// Reads a message back into its kind and value: failureReason(failureMessage(k, v)) gives k and v,
// and any other text is Other with the text itself.
FailureReason failureReason(const QString& message);
