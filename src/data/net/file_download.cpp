#include "data/net/file_download.h"

#include "core/cancel_token.h"
#include "data/net/file_writer.h"
#include "data/net/transfer_pace.h"
#include "domain/failure_reason.h"

#include <functional>
#include <memory>
#include <optional>
#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

// Why a finished transfer failed, or none when it succeeded.
std::optional<QString> failureOf(const QNetworkReply& reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        return failureMessage(FailureKind::HttpStatus, QString::number(status.toInt()));
    }
    if (reply.error() == QNetworkReply::NoError) {
        return std::nullopt;
    }
    if (!reply.errorString().isEmpty()) {
        return reply.errorString();
    }
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply.error()));
}

// Takes the body piece by piece; returns why it could not, or none.
using BodySink = std::function<std::optional<QString>(const QByteArray&)>;

// The most of the body the network client holds before it is read.
constexpr qint64 readBufferSize = 1 << 20;
// The most of the body that waits to be written to the file.
constexpr qint64 unwrittenBytes = 4 << 20;
// The longest text fetched (an HLS playlist, a service's answer): an address that streams endlessly
// must not fill the memory.
constexpr qint64 maxTextBytes = 16 << 20;

// GETs the request, hands the body to the sink as it arrives, and returns the address the answer
// came from after redirects. With a writer, the body is read only while the writer has room; the
// network client holds the rest and stops reading past its buffer until the writer catches up.
QCoro::Task<QUrl> transfer(QNetworkAccessManager& http, QNetworkRequest request, DownloadTimeouts timeouts,
                           BodySink sink, const CancelToken* cancel = nullptr, FileWriter* writer = nullptr)
{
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
    const auto readBody = [&] {
        if (writer && !writer->hasRoom()) {
            return;
        }
        const QByteArray data = reply->readAll();
        received += data.size();
        if (const auto why = sink(data)) {
            stop(*why);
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
    if (const auto why = failureOf(*reply)) {
        throw DownloadError(*why);
    }
    if (const auto why = sink(reply->readAll())) {
        throw DownloadError(*why);
    }
    co_return reply->url();
}

} // namespace

QCoro::Task<void> downloadToFile(QNetworkAccessManager& http, QNetworkRequest request, QString path,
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
    co_await transfer(http, std::move(request), timeouts, toFile, cancel, &writer);
    co_await writer.finish();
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
