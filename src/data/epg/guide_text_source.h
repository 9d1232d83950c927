#pragma once

#include "data/import/file_content.h"

#include <optional>
#include <QString>
#include <QStringDecoder>

// The text of a downloaded guide file, chunk by chunk: its content (gzip inflated) decoded in the
// encoding its XML declaration names, when that is one we can decode and not a UTF-16 or UTF-32
// form (a file without its byte order mark is not one), and as UTF-8 otherwise; malformed
// sequences are replaced.
class GuideTextSource {
public:
    // Past the limit, next() fails with FileContentError and the limit's message.
    GuideTextSource(const QString& path, SizeLimit limit);

    // The next chunk of text, or none at the end. Fails with FileContentError.
    std::optional<QString> next();

private:
    FileContent content_;
    std::optional<QStringDecoder> decoder_; // chosen from the first chunk
};
