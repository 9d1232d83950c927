#pragma once

#include "core/app_error.h"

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
// any other file is read as it is. One chunk is held at a time.
class FileContent {
public:
    // Fails with FileContentError when the file cannot be opened.
    explicit FileContent(const QString& path);
    ~FileContent();
    FileContent(const FileContent&) = delete;
    FileContent& operator=(const FileContent&) = delete;

    // The next chunk (never empty), or none at the end. Fails with FileContentError.
    std::optional<QByteArray> next();

private:
    QByteArray inflateChunk(const QByteArray& compressed);

    QFile file_;
    std::unique_ptr<z_stream_s> zlib_; // set for gzip files
    bool betweenMembers_ = true;       // no gzip member is half read
};
