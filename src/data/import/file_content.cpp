/*
 * Hands out a file's content in chunks, inflating it when the file starts with the gzip signature.
 * The constructor opens the file and settles once which way applies; next() then reads raw chunks
 * and either returns them or feeds them to inflateSome(). The zlib state and its place in the last
 * chunk read carry over between calls.
 */
#include "data/import/file_content.h"

#include "domain/failure_reason.h"

#include <zlib.h>

namespace {

constexpr qint64 chunkSize = 256 * 1024;

} // namespace

FileContent::FileContent(const QString& path, std::optional<SizeLimit> limit)
    : file_(path)
    , limit_(std::move(limit))
{
    if (!file_.open(QIODevice::ReadOnly)) {
        throw FileContentError(file_.errorString());
    }
    // Peeking leaves both bytes unread, so inflation still starts at the gzip header. A file
    // shorter than two bytes counts as plain.
    const QByteArray signature = file_.peek(2);
    if (signature.size() == 2 && quint8(signature[0]) == 0x1f && quint8(signature[1]) == 0x8b) {
        // make_unique zeroes the struct, which matters because inflateInit2() reads its allocator
        // fields: null ones select zlib's own.
        zlib_ = std::make_unique<z_stream_s>();
        // 16 + MAX_WBITS: expect a gzip header and trailer.
        if (inflateInit2(zlib_.get(), 16 + MAX_WBITS) != Z_OK) {
            zlib_.reset();
            throw FileContentError(failureMessage(FailureKind::GzipStart));
        }
    }
}

FileContent::~FileContent()
{
    if (zlib_) {
        inflateEnd(zlib_.get());
    }
}

std::optional<QByteArray> FileContent::next()
{
    for (;;) {
        if (!zlib_ || zlib_->avail_in == 0) {
            QByteArray bytes = file_.read(chunkSize);
            if (bytes.isEmpty()) {
                if (file_.error() != QFileDevice::NoError) {
                    throw FileContentError(file_.errorString());
                }
                if (zlib_ && !betweenMembers_) {
                    throw FileContentError(failureMessage(FailureKind::GzipCut));
                }
                return std::nullopt;
            }
            if (zlib_) {
                // next_in points into this buffer, so it is replaced only once avail_in is 0.
                compressed_ = std::move(bytes);
                zlib_->next_in = reinterpret_cast<Bytef*>(compressed_.data());
                zlib_->avail_in = static_cast<uInt>(compressed_.size());
            } else {
                produced_ += bytes.size();
                if (limit_ && produced_ > limit_->bytes) {
                    throw FileContentError(limit_->message);
                }
                return bytes;
            }
        }
        QByteArray content = inflateSome();
        produced_ += content.size();
        // The count already includes this chunk: content of exactly the limit passes, one byte
        // more fails before the chunk is handed out.
        if (limit_ && produced_ > limit_->bytes) {
            throw FileContentError(limit_->message);
        }
        if (!content.isEmpty()) {
            return content;
        }
    }
}

QByteArray FileContent::inflateSome()
{
    QByteArray inflated(chunkSize, Qt::Uninitialized);
    zlib_->next_out = reinterpret_cast<Bytef*>(inflated.data());
    zlib_->avail_out = static_cast<uInt>(inflated.size());
    while (zlib_->avail_in > 0 && zlib_->avail_out > 0) {
        const int status = inflate(zlib_.get(), Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            // Another gzip member may follow.
            betweenMembers_ = true;
            // This keeps next_in and avail_in, so the loop goes on with the rest of the same
            // chunk.
            inflateReset(zlib_.get());
        } else if (status == Z_OK || status == Z_BUF_ERROR) {
            betweenMembers_ = false;
        } else {
            throw FileContentError(failureMessage(
                FailureKind::GzipBad, QString::fromLatin1(zlib_->msg ? zlib_->msg : zError(status))));
        }
    }
    // avail_out is the room left unused: with 62,144 of 262,144 bytes left, 200,000 are kept.
    inflated.truncate(inflated.size() - zlib_->avail_out);
    return inflated;
}
