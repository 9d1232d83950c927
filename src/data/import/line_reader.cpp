#include "data/import/line_reader.h"

#include "core/app_error.h"

#include <QIODevice>

namespace {

constexpr qint64 chunkSize = 64 * 1024;

} // namespace

LineReader::LineReader(QIODevice& device, qsizetype maxLength)
    : device_(device)
    , maxLength_(maxLength)
{}

bool LineReader::fill()
{
    QByteArray chunk(chunkSize, Qt::Uninitialized);
    const qint64 read = device_.read(chunk.data(), chunkSize);
    if (read < 0) {
        throw AppError(device_.errorString());
    }
    if (read == 0) {
        return false;
    }
    buffer_ = decoder_.decode(QByteArrayView(chunk.constData(), read));
    position_ = 0;
    return true;
}

std::optional<LineReader::Line> LineReader::next()
{
    Line line;
    bool started = false;
    for (;;) {
        if (position_ >= buffer_.size() && !fill()) {
            return started ? std::optional(line) : std::nullopt;
        }
        if (buffer_.isEmpty()) {
            continue; // a chunk of nothing but the start of a multi-byte character
        }
        if (skipLineFeed_) {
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
