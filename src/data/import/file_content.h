#pragma once

#include "core/app_error.h"
#include "data/import/import_limits.h"

#include <memory>
#include <optional>
#include <QByteArray>
#include <QFile>
#include <QString>

struct z_stream_s;

// A file that could not be read, or whose gzip stream is damaged or cut off.
class FileContentError : public AppError {
public:
    using AppError::AppError;
};

// What a playlist or guide file holds, chunk by chunk: a gzip file, recognised by its signature
// alone whatever its name or the server said, is inflated as it is read (member after member);
// any other file is read as it is. One chunk of bounded size is held at a time, however well the
// gzip data packs.
class FileContent {
public:
    // Fails with FileContentError when the file cannot be opened. Past the limit, next() fails with
    // FileContentError and the limit's message.
    explicit FileContent(const QString& path, std::optional<SizeLimit> limit = std::nullopt);
    ~FileContent();
    FileContent(const FileContent&) = delete;
    FileContent& operator=(const FileContent&) = delete;

    // The next chunk (never empty), or none at the end. Fails with FileContentError.
    std::optional<QByteArray> next();

private:
    // Inflates what is left of the last chunk read, up to one chunk of output.
    QByteArray inflateSome();

    QFile file_;
    std::optional<SizeLimit> limit_;
    qint64 produced_ = 0;
    std::unique_ptr<z_stream_s> zlib_; // set for gzip files
    QByteArray compressed_;            // the chunk zlib reads from
    bool betweenMembers_ = true;       // no gzip member is half read
};
