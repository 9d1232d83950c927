#pragma once

#include "core/app_error.h"

#include <memory>
#include <optional>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>

struct z_stream_s;

// A downloaded guide that could not be read or decompressed.
class GuideTextError : public AppError {
public:
    using AppError::AppError;
};

// The text of a downloaded guide file, chunk by chunk: gzip (recognised by its signature alone,
// whatever the file's name) is inflated as it is read, and the bytes are decoded as UTF-8 with
// malformed sequences replaced.
class GuideTextSource {
public:
    explicit GuideTextSource(const QString& path);
    ~GuideTextSource();
    GuideTextSource(const GuideTextSource&) = delete;
    GuideTextSource& operator=(const GuideTextSource&) = delete;

    // The next chunk of text, or none at the end. Fails with GuideTextError.
    std::optional<QString> next();

private:
    QByteArray inflateChunk(const QByteArray& compressed);

    QFile file_;
    std::unique_ptr<z_stream_s> zlib_; // set for gzip files
    bool betweenMembers_ = true;       // no gzip member is half read
    QStringDecoder decoder_{QStringDecoder::Utf8};
};
