#include "data/net/file_download.h"

#include "core/cancel_token.h"
#include "data/net/file_writer.h"
#include "data/net/gzip_body.h"
#include "data/net/transfer_pace.h"
#include "domain/failure_reason.h"

#include <memory>
#include <optional>
#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

// Why the server's answer is refused, or none: a loop of redirects (whose last answer is itself a
// redirect), or a status outside 200–299.
std::optional<QString> refusalOf(const QNetworkReply& reply)
{
    if (reply.error() == QNetworkReply::TooManyRedirectsError) {
        return failureMessage(FailureKind::TooManyRedirects);
    }
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        return failureMessage(FailureKind::HttpStatus, QString::number(status.toInt()));
    }
    return std::nullopt;
}

// Why a finished transfer of `received` body bytes failed, or none when it succeeded. A body shorter
// than its announced length was cut off, whether or not the network client noticed.
std::optional<QString> failureOf(const QNetworkReply& reply, qint64 received)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && received < length.toLongLong()) {
        return failureMessage(FailureKind::DownloadCut);
    }
    if (reply.error() == QNetworkReply::NoError) {
        return std::nullopt;
    }
    if (!reply.errorString().isEmpty()) {
        return reply.errorString();
    }
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply.error()));
}

bool isGzip(const QNetworkReply& reply)
{
    const QByteArray encoding = reply.rawHeader(QByteArrayLiteral("Content-Encoding")).trimmed().toLower();
    return encoding == "gzip" || encoding == "x-gzip";
}

// The most of the body the network client holds before it is read.
constexpr qint64 readBufferSize = 1 << 20;
// The body is read in bites this large: however well a bite of gzip data packs, what it inflates to
// stays within a few megabytes beyond what the writer has room for.
constexpr qint64 biteSize = 8 * 1024;
// The most of the body that waits to be written to the file.
constexpr qint64 unwrittenBytes = 4 << 20;
// The longest text fetched (an HLS playlist, a service's answer): an address that streams endlessly
// must not fill the memory.
constexpr qint64 maxTextBytes = 16 << 20;

// GETs the request, hands the body to the sink as it arrives, and returns the address the answer
// came from after redirects. With a writer, the body is read only while the writer has room; the
// network client holds the rest and stops reading past its buffer until the writer catches up.
// A gzip body is inflated here rather than by the network client, so that the sink sees, and can
// stop, what it inflates to while it arrives.
QCoro::Task<QUrl> transfer(QNetworkAccessManager& http, QNetworkRequest request, DownloadTimeouts timeouts,
                           BodySink sink, const CancelToken* cancel = nullptr, FileWriter* writer = nullptr)
{
    // Asking for gzip ourselves keeps the network client from inflating the body.
    if (!request.hasRawHeader(QByteArrayLiteral("Accept-Encoding"))) {
        request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("gzip"));
    }
    const std::unique_ptr<QNetworkReply> reply(http.get(request));
    reply->setReadBufferSize(readBufferSize);
    QString failure; // set when we end the transfer ourselves
    QTimer sendTimer;
    QTimer receiveTimer;
    QTimer totalTimer;
    sendTimer.setSingleShot(true);
    receiveTimer.setSingleShot(true);
    totalTimer.setSingleShot(true);
    const auto stop = [&](const QString& why) {
        if (failure.isEmpty()) {
            failure = why;
        }
        reply->abort();
    };
    // The body's pace since the answer began, sampled sixty times a window.
    qint64 received = 0;
    QElapsedTimer clock;
    TransferPace pace(timeouts.rateWindow, timeouts.minimumRate);
    QTimer rateTimer;
    const auto answering = [&] {
        sendTimer.stop();
        receiveTimer.start(timeouts.receive);
        if (!rateTimer.isActive()) {
            clock.start();
            rateTimer.start(std::max<qint64>(timeouts.rateWindow.count() / 60, 1));
        }
    };
    QObject::connect(&rateTimer, &QTimer::timeout, reply.get(), [&] {
        if (pace.tooSlow(clock.elapsed(), received)) {
            stop(failureMessage(FailureKind::TooSlow));
        }
    });
    QObject::connect(&totalTimer, &QTimer::timeout, reply.get(), [&] {
        stop(failureMessage(FailureKind::DownloadTooLong, QString::number(timeouts.total->count())));
    });
    if (timeouts.total) {
        totalTimer.start(*timeouts.total);
    }
    if (cancel) {
        QObject::connect(cancel, &CancelToken::cancelled, reply.get(),
                         [&] { stop(failureMessage(FailureKind::Cancelled)); });
        if (cancel->isCancelled()) {
            stop(failureMessage(FailureKind::Cancelled));
        }
    }
    QObject::connect(&sendTimer, &QTimer::timeout, reply.get(), [&] {
        stop(failureMessage(FailureKind::NoAnswer, QString::number(timeouts.send->count())));
    });
    QObject::connect(&receiveTimer, &QTimer::timeout, reply.get(), [&] {
        stop(failureMessage(FailureKind::NoData, QString::number(timeouts.receive.count())));
    });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), answering);
    // Only the final answer has a body: whether it is gzip is known with its first bytes.
    std::optional<GzipBody> gzip;
    bool bodyBegun = false;
    const auto take = [&](const QByteArray& data) -> std::optional<QString> {
        if (!bodyBegun) {
            bodyBegun = true;
            if (isGzip(*reply)) {
                gzip.emplace(sink);
            }
        }
        received += data.size();
        return gzip ? gzip->feed(data) : sink(data);
    };
    const auto readBody = [&] {
        while (failure.isEmpty() && reply->bytesAvailable() > 0 && (!writer || writer->hasRoom())) {
            if (const auto why = take(reply->read(biteSize))) {
                stop(*why);
            }
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        answering();
        readBody();
    });
    if (writer) {
        QObject::connect(writer, &FileWriter::roomAvailable, reply.get(), readBody);
    }
    if (timeouts.send) {
        sendTimer.start(*timeouts.send);
    } else {
        receiveTimer.start(timeouts.receive);
    }

    if (!reply->isFinished()) {
        co_await qCoro(reply.get()).waitForFinished();
    }
    sendTimer.stop();
    receiveTimer.stop();
    rateTimer.stop();
    totalTimer.stop();
    if (!failure.isEmpty()) {
        throw DownloadError(failure);
    }
    if (const auto why = refusalOf(*reply)) {
        throw DownloadError(*why);
    }
    while (reply->bytesAvailable() > 0) {
        if (const auto why = take(reply->read(biteSize))) {
            throw DownloadError(*why);
        }
    }
    if (const auto why = failureOf(*reply, received)) {
        throw DownloadError(*why);
    }
    if (gzip) {
        if (const auto why = gzip->finish()) {
            throw DownloadError(*why);
        }
    }
    co_return reply->url();
}

} // namespace

QCoro::Task<QUrl> downloadToFile(QNetworkAccessManager& http, QNetworkRequest request, QString path,
                                 DownloadTimeouts timeouts, std::optional<SizeLimit> limit,
                                 const CancelToken* cancel)
{
    // The file is written on a thread of its own: this thread never waits on the disk.
    FileWriter writer(path, unwrittenBytes);
    // Made before the wait: GCC 12 destroys what a co_await expression makes of a lambda twice.
    const BodySink toFile = [&](const QByteArray& data) -> std::optional<QString> {
        if (const auto why = writer.failure()) {
            return why;
        }
        if (limit && writer.size() + data.size() > limit->bytes) {
            return limit->message;
        }
        writer.append(data);
        return std::nullopt;
    };
    const QUrl finalUrl = co_await transfer(http, std::move(request), timeouts, toFile, cancel, &writer);
    co_await writer.finish();
    co_return finalUrl;
}

QCoro::Task<FetchedText> fetchText(QNetworkAccessManager& http, QNetworkRequest request,
                                   DownloadTimeouts timeouts)
{
    QByteArray body;
    const BodySink toBody = [&](const QByteArray& data) -> std::optional<QString> {
        if (body.size() + data.size() > maxTextBytes) {
            return failureMessage(FailureKind::PlaylistTooLarge,
                                  QStringLiteral("%1 MB").arg(maxTextBytes >> 20));
        }
        body.append(data);
        return std::nullopt;
    };
    const QUrl finalUrl = co_await transfer(http, std::move(request), timeouts, toBody);
    co_return FetchedText{QString::fromUtf8(body), finalUrl};
}
