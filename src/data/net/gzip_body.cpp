/*
 * Inflates a gzip body as it arrives and passes the result to a sink. One zlib stream keeps its
 * position between calls to feed(), so a piece may end anywhere, even inside a header. When the
 * sink refuses, feed() returns at once and the unread rest of that piece is dropped. finish()
 * reads the flag feed() left behind to tell a whole stream from a cut one.
 */
#include "data/net/gzip_body.h"

#include "domain/failure_reason.h"

#include <zlib.h>

namespace {

constexpr qsizetype pieceSize = 256 * 1024;

} // namespace

GzipBody::GzipBody(BodySink sink)
    : sink_(std::move(sink))
    , zlib_(std::make_unique<z_stream_s>())
{
    // 16 + MAX_WBITS: expect a gzip header and trailer.
    if (inflateInit2(zlib_.get(), 16 + MAX_WBITS) != Z_OK) {
        // A null zlib_ marks the failed start: feed() and finish() report it, and the destructor
        // skips inflateEnd().
        zlib_.reset();
    }
}

GzipBody::~GzipBody()
{
    if (zlib_) {
        inflateEnd(zlib_.get());
    }
}

std::optional<QString> GzipBody::feed(QByteArrayView piece)
{
    if (!zlib_) {
        return failureMessage(FailureKind::GzipStart);
    }
    // zlib reads but never writes its input.
    zlib_->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    zlib_->avail_in = static_cast<uInt>(piece.size());
    bool more = true;
    while (more) {
        QByteArray inflated(pieceSize, Qt::Uninitialized);
        zlib_->next_out = reinterpret_cast<Bytef*>(inflated.data());
        zlib_->avail_out = static_cast<uInt>(inflated.size());
        // Leftover input earns another round only if this one consumed some, so the loop cannot
        // spin on input that inflate() does not advance through.
        const uInt unread = zlib_->avail_in;
        for (;;) {
            const uInt before = zlib_->avail_in;
            const int status = inflate(zlib_.get(), Z_NO_FLUSH);
            if (status == Z_STREAM_END) {
                // Another gzip member may follow.
                betweenMembers_ = true;
                inflateReset(zlib_.get());
                if (zlib_->avail_in > 0 && zlib_->avail_out > 0) {
                    continue;
                }
            } else if (status == Z_OK || status == Z_BUF_ERROR) {
                // A call that read nothing, such as the extra round after an exactly full piece,
                // must not clear the flag.
                if (zlib_->avail_in != before) {
                    betweenMembers_ = false;
                }
            } else {
                return failureMessage(FailureKind::GzipBad,
                                      QString::fromLatin1(zlib_->msg ? zlib_->msg : zError(status)));
            }
            break;
        }
        // With 1000 bytes of output space left, 262,144 - 1000 = 261,144 bytes were produced.
        const qsizetype produced = inflated.size() - zlib_->avail_out;
        // A full piece may leave output waiting inside zlib even when all input is read.
        more = zlib_->avail_out == 0 || (zlib_->avail_in > 0 && zlib_->avail_in != unread);
        if (produced == 0) {
            continue;
        }
        inflated.truncate(produced);
        if (const auto why = sink_(inflated)) {
            return why;
        }
    }
    return std::nullopt;
}

std::optional<QString> GzipBody::finish() const
{
    if (!zlib_) {
        return failureMessage(FailureKind::GzipStart);
    }
    // The flag starts true, so a body with no bytes passes as whole.
    if (!betweenMembers_) {
        return failureMessage(FailureKind::GzipCut);
    }
    return std::nullopt;
}
