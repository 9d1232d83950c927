#pragma once

#include <chrono>
#include <optional>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <utility>

// An HTTP/1.1 server on 127.0.0.1 for integration tests: canned answers by path and a record of every
// request. It lives in the test's thread, so it answers while the test runs the event loop. Every
// answer closes its connection.
class HttpTestServer : public QObject {
    Q_OBJECT

public:
    using Header = std::pair<QByteArray, QByteArray>;

    // Every field has a default, so a test names only what it needs: {.body = "x", .delay = 50ms}.
    struct Response {
        int status = 200;
        // Sent as given. Content-Length is added unless given here or the answer is cut short (give it
        // here for an answer cut short of its announced length).
        QList<Header> headers{};
        QByteArray body{};
        // When set, the file is sent in place of body, read in chunks as the client takes them.
        QString filePath{};
        // The body sent this many times over: an answer of any size without a file.
        qint64 repeat = 1;
        // When set, the body goes out one byte per interval: a server that trickles.
        std::optional<std::chrono::milliseconds> byteInterval{};
        std::chrono::milliseconds delay{0};
        // Send the head and this many body bytes, then keep the connection open and silent.
        std::optional<qint64> stallAfter{};
        // Send the head and this many body bytes, then close the connection.
        std::optional<qint64> closeAfter{};
        // Send the head and this many body bytes, then reset the connection.
        std::optional<qint64> resetAfter{};
        // Read the request, answer nothing, keep the connection open.
        bool neverAnswer = false;
    };

    struct Request {
        QByteArray method;
        QString path; // with the query
        QList<Header> headers{};
        QByteArray body;

        // The first value of the named header, names compared case-insensitively; empty when absent.
        QByteArray header(QByteArrayView name) const;
    };

    explicit HttpTestServer(QObject* parent = nullptr);

    // Routes match the path without its query.
    void serve(const QString& path, Response response);
    // Answers every path without a route of its own, in place of the 404.
    void serveFallback(Response response);
    void serveBytes(const QString& path, const QByteArray& bytes, int status = 200);
    void serveFile(const QString& path, const QString& filePath);
    // Serves each file now under the folder at urlPrefix + "/" + its relative path: ("/hls", folder)
    // gives "/hls/v720/seg0.ts". Throws AppError when the folder is missing.
    void serveFolder(const QString& urlPrefix, const QString& folder);
    void redirect(const QString& fromPath, const QString& toPath, int status = 302);

    QString url(const QString& path) const;

    const QList<Request>& requests() const { return requests_; }
    // An empty record before the first request.
    Request lastRequest() const;
    // The connections accepted and not yet closed by either side.
    int openConnections() const { return openConnections_; }

signals:
    void requestReceived();

private:
    class Connection;

    Response receive(Request request);

    QTcpServer listener_;
    QHash<QString, Response> routes_;
    std::optional<Response> fallback_;
    QList<Request> requests_;
    int openConnections_ = 0;
};
