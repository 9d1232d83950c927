#pragma once

#include <optional>
#include <QString>
#include <QStringDecoder>

class FileContent;

// Splits a file's content into lines while reading it: UTF-8 with malformed bytes replaced by
// U+FFFD, lines ended by LF, CR or CR LF. It holds one chunk and one line at a time; a line longer
// than the limit is reported as too long instead of being kept, so memory stays bounded whatever
// the input.
class LineReader {
public:
    struct Line {
        QString text;
        bool tooLong = false;
    };

    LineReader(FileContent& content, qsizetype maxLength);

    // The next line, or none at the end of the content. Fails with FileContentError when reading
    // fails.
    std::optional<Line> next();

private:
    bool fill();

    FileContent& content_;
    qsizetype maxLength_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    QString buffer_;
    qsizetype position_ = 0;
    bool skipLineFeed_ = false; // the last chunk ended in CR
};
