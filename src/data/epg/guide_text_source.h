#pragma once

#include "data/import/file_content.h"

#include <optional>
#include <QString>
#include <QStringDecoder>

// The text of a downloaded guide file, chunk by chunk: its content (gzip inflated) decoded as
// UTF-8 with malformed sequences replaced.
class GuideTextSource {
public:
    explicit GuideTextSource(const QString& path);

    // The next chunk of text, or none at the end. Fails with FileContentError.
    std::optional<QString> next();

private:
    FileContent content_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
};
