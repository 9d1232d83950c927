#pragma once

#include "core/app_error.h"

#include <chrono>
#include <optional>
#include <QCoroTask>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

struct DownloadTimeouts {
    // From the request until the server starts answering; none leaves that wait to `receive`.
    std::optional<std::chrono::milliseconds> send{15'000};
    // The longest pause while the answer arrives.
    std::chrono::milliseconds receive{60'000};
};

// A download that failed. The message is "HTTP " and the status for an answer outside 200–299,
// otherwise the network client's description of what went wrong.
class DownloadError : public AppError {
public:
    using AppError::AppError;
};

// GETs the request and writes the body to the file at path as it arrives (an existing file is
// replaced). Redirects and content decoding are the client's defaults.
QCoro::Task<void> downloadToFile(QNetworkAccessManager& http, QNetworkRequest request, QString path,
                                 DownloadTimeouts timeouts);

struct FetchedText {
    QString text;  // the body as UTF-8; empty when there was none
    QUrl finalUrl; // where the answer came from, after redirects
};

// GETs the request and returns its body as text. Fails like downloadToFile.
QCoro::Task<FetchedText> fetchText(QNetworkAccessManager& http, QNetworkRequest request,
                                   DownloadTimeouts timeouts);
