#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct z_stream_s;

// Takes a body piece by piece; returns why it could not, or none.
using BodySink = std::function<std::optional<QString>(const QByteArray&)>;

// A body sent with Content-Encoding gzip, inflated as it arrives (member after member). Each piece
// fed is inflated into pieces of bounded size that go to the sink one by one, so a sink that counts
// them stops a stream that inflates without end as soon as it has passed the sink's limit.
class GzipBody {
public:
    explicit GzipBody(BodySink sink);
    ~GzipBody();
    GzipBody(const GzipBody&) = delete;
    GzipBody& operator=(const GzipBody&) = delete;

    // Why the piece could not be taken: the sink's reason, or damaged data.
    std::optional<QString> feed(QByteArrayView piece);
    // Once the body has ended: why it is not a whole gzip stream, or none.
    std::optional<QString> finish() const;

private:
    BodySink sink_;
    std::unique_ptr<z_stream_s> zlib_;
    bool betweenMembers_ = true; // no gzip member is half read
};
