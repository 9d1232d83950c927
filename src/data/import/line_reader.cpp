/*
 * Cuts decoded chunks into lines, carrying an unfinished line, a split character or a split CR LF
 * over to the next chunk. next() scans the buffer from the current position and calls fill() when
 * it is used up.
 */
#include "data/import/line_reader.h"

#include "data/import/file_content.h"

LineReader::LineReader(FileContent& content, qsizetype maxLength)
    : content_(content)
    , maxLength_(maxLength)
{}

bool LineReader::fill()
{
    const std::optional<QByteArray> chunk = content_.next();
    if (!chunk) {
        return false;
    }
    // The decoder keeps an incomplete character until the next chunk completes it.
    buffer_ = decoder_.decode(*chunk);
    position_ = 0;
    return true;
}

std::optional<LineReader::Line> LineReader::next()
{
    Line line;
    bool started = false;
    for (;;) {
        if (position_ >= buffer_.size() && !fill()) {
            // A last line without an ending is still returned, while a final line ending adds no
            // empty line after it.
            return started ? std::optional(line) : std::nullopt;
        }
        if (buffer_.isEmpty()) {
            continue; // a chunk of nothing but the start of a multi-byte character
        }
        if (skipLineFeed_) {
            // Without this, CR and LF split between two chunks would count as two endings and
            // yield an extra empty line.
            skipLineFeed_ = false;
            if (buffer_.at(position_) == QLatin1Char('\n')) {
                ++position_;
                continue;
            }
        }
        qsizetype end = position_;
        while (end < buffer_.size() && buffer_.at(end) != QLatin1Char('\n') &&
               buffer_.at(end) != QLatin1Char('\r')) {
            ++end;
        }
        started = true;
        if (!line.tooLong) {
            // Checked before appending, so the text never grows past the limit; the rest of the
            // line is still read up to its ending, but dropped.
            if (line.text.size() + (end - position_) > maxLength_) {
                line.tooLong = true;
                line.text.clear();
                line.text.squeeze();
            } else {
                line.text.append(QStringView(buffer_).mid(position_, end - position_));
            }
        }
        if (end == buffer_.size()) {
            position_ = end;
            continue;
        }
        position_ = end + 1;
        if (buffer_.at(end) == QLatin1Char('\r')) {
            if (position_ < buffer_.size()) {
                if (buffer_.at(position_) == QLatin1Char('\n')) {
                    ++position_;
                }
            } else {
                skipLineFeed_ = true;
            }
        }
        return line;
    }
}
