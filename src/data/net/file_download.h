#pragma once

#include "core/app_error.h"
#include "data/import/import_limits.h"

#include <chrono>
#include <optional>
#include <QCoroTask>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class CancelToken;
class QNetworkAccessManager;

struct DownloadTimeouts {
    // From the request until the server starts answering; none leaves that wait to `receive`.
    std::optional<std::chrono::milliseconds> send{15'000};
    // The longest pause while the answer arrives.
    std::chrono::milliseconds receive{60'000};
    // A server that trickles never pauses that long: once a transfer has run this long, it must
    // have brought at least minimumRate bytes a second over the last such stretch.
    std::chrono::milliseconds rateWindow{60'000};
    qint64 minimumRate = 4096;
    // The longest a whole transfer may take; none for no limit.
    std::optional<std::chrono::milliseconds> total{};
};

// A download that failed. The message is "HTTP " and the status for an answer outside 200–299, one
// of ours (time-outs, limits, redirects, a cut-off body), or the network client's description of
// what went wrong.
class DownloadError : public AppError {
public:
    using AppError::AppError;
};

// GETs the request and writes the body to the file at path as it arrives (an existing file is
// replaced), on a thread of its own, and returns the address the answer came from after redirects.
// Redirects are the client's defaults; a gzip body is inflated as it arrives. The transfer holds at
// most a megabyte of the body in the network client and a few waiting for the disk; it stops with
// the limit's message once the inflated body would pass the limit, with the system's message when a
// write fails, and with "Cancelled" when the token is cancelled. A body shorter than its announced
// length fails as cut off.
QCoro::Task<QUrl> downloadToFile(QNetworkAccessManager& http, QNetworkRequest request, QString path,
                                 DownloadTimeouts timeouts, std::optional<SizeLimit> limit = std::nullopt,
                                 const CancelToken* cancel = nullptr);

struct FetchedText {
    QString text;  // the body as UTF-8; empty when there was none
    QUrl finalUrl; // where the answer came from, after redirects
};

// GETs the request and returns its body as text. Fails like downloadToFile, and with "The playlist
// is larger than 16 MB" past that.
QCoro::Task<FetchedText> fetchText(QNetworkAccessManager& http, QNetworkRequest request,
                                   DownloadTimeouts timeouts);
