/*
 * Answers HTTP requests on a loopback port from a table of routes, driven by the event loop. Each
 * accepted socket gets a Connection, which collects bytes until one request is whole, passes it to
 * receive() to be recorded and matched, and keeps its own copy of the Response. Sending starts
 * from a timer and goes on as the socket takes bytes or, for a trickled answer, at each tick. The
 * Response also decides how much of the body goes out and how the connection ends.
 */
#include "http_test_server.h"

#include "core/app_error.h"

#include <algorithm>
#include <memory>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTcpSocket>
#include <QTimer>
#include <sys/socket.h>

namespace {

// At most this much waits in a socket, so a large file is never held in memory.
constexpr qint64 chunkSize = 64 * 1024;
constexpr qint64 queuedLimit = 4 * chunkSize;

// The first match wins. An absent header gives nullopt, not an empty value, so sendHead() leaves
// out its own default even when a test sets that header to an empty text.
std::optional<QByteArray> headerValue(const QList<HttpTestServer::Header>& headers, QByteArrayView name)
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 410:
        return "Gone";
    case 416:
        return "Range Not Satisfiable";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Unknown";
    }
}

} // namespace

// One accepted socket: reads one request, then sends the answer the server picks for it.
class HttpTestServer::Connection : public QObject {
public:
    Connection(QTcpSocket* socket, HttpTestServer& server)
        : QObject(&server)
        , socket_(socket)
        , server_(server)
    {
        // The socket goes with this object, and a closed connection takes both away.
        socket_->setParent(this);
        connect(socket_, &QTcpSocket::readyRead, this, &Connection::read);
        // Sending is paced by this signal: each time bytes leave the queue, sendBody() refills it.
        connect(socket_, &QTcpSocket::bytesWritten, this, &Connection::sendBody);
        ++server_.openConnections_;
        // This runs inside a signal of the socket, which is a child of this object, so deletion
        // has to wait for the event loop.
        connect(socket_, &QTcpSocket::disconnected, this, [this] {
            --server_.openConnections_;
            deleteLater();
        });
    }

private:
    // The state only moves forward: head until the blank line, body until Content-Length bytes are
    // there, then done.
    enum class State { head, body, done };

    void read()
    {
        // The socket is drained even when the state is done, so that ignored bytes do not pile up
        // in its buffer.
        const QByteArray data = socket_->readAll();
        // One request per connection: whatever follows it is ignored.
        if (state_ == State::done)
            return;
        received_ += data;
        if (state_ == State::head) {
            // The search covers all bytes so far, so a blank line split between two reads is still
            // found.
            const qsizetype end = received_.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            if (!parseHead(received_.left(end))) {
                // A malformed head is answered here without receive(), so it never shows up in
                // requests().
                state_ = State::done;
                answer({.status = 400, .body = "bad request\n"});
                return;
            }
            received_.remove(0, end + 4);
            state_ = State::body;
        }
        // Without a Content-Length the length stays 0 and the request is complete at once; with 10
        // announced and 4 here, the next readyRead continues.
        if (received_.size() < bodyLength_)
            return;
        request_.body = received_.left(bodyLength_);
        // Set before receive() emits its signal: a slot that runs the event loop could bring
        // read() back in, and the request must not be taken twice.
        state_ = State::done;
        answer(server_.receive(std::move(request_)));
    }

    // Fills request_ and bodyLength_, or returns false for a head that gets a 400. Lines are split
    // at the line feed, and trimming removes the carriage return left on each.
    bool parseHead(const QByteArray& head)
    {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        if (requestLine.size() != 3 || !requestLine[1].startsWith('/') ||
            !requestLine[2].startsWith("HTTP/1."))
            return false;
        request_.method = requestLine[0];
        request_.path = QString::fromUtf8(requestLine[1]);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon <= 0)
                return false;
            request_.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
        }
        const std::optional<QByteArray> length = headerValue(request_.headers, "Content-Length");
        if (!length)
            return true;
        bool ok = false;
        bodyLength_ = length->toLongLong(&ok);
        // A negative length would pass the size check in read() at once, so it is refused along
        // with text that is no number.
        return ok && bodyLength_ >= 0;
    }

    // The timer is bound to this object, so a client that leaves during the delay cancels the
    // answer. Even a delay of zero goes through the event loop.
    void answer(Response response)
    {
        response_ = std::move(response);
        if (!response_.neverAnswer)
            QTimer::singleShot(response_.delay, this, &Connection::sendHead);
    }

    void sendHead()
    {
        // A file that cannot be opened replaces the whole response, which also clears filePath and
        // any cut, so the 500 is sent from its body like any other text.
        if (!response_.filePath.isEmpty()) {
            auto file = std::make_unique<QFile>(response_.filePath);
            if (file->open(QIODevice::ReadOnly))
                source_ = std::move(file);
            else
                response_ = {.status = 500, .body = "cannot read " + response_.filePath.toUtf8() + '\n'};
        }
        if (!source_) {
            auto buffer = std::make_unique<QBuffer>();
            buffer->setData(response_.body);
            buffer->open(QIODevice::ReadOnly);
            source_ = std::move(buffer);
        }
        // Only a body in memory is repeated: 1000 bytes with repeat 3 make 3000, while a file
        // counts once.
        const qint64 bodySize = source_->size() * (response_.filePath.isEmpty() ? response_.repeat : 1);
        // The test is whether a cut is set, not its value, so a cut of 0 sends the head alone.
        const std::optional<qint64> cut = response_.stallAfter   ? response_.stallAfter
                                          : response_.closeAfter ? response_.closeAfter
                                                                 : response_.resetAfter;
        // A cut beyond the end has no effect on the length: 5000 on a body of 3000 still sends
        // 3000.
        remaining_ = cut ? std::min(*cut, bodySize) : bodySize;

        QByteArray head = "HTTP/1.1 " + QByteArray::number(response_.status) + ' ' +
                          reasonPhrase(response_.status) + "\r\n";
        for (const auto& [name, value] : response_.headers)
            head += name + ": " + value + "\r\n";
        // A cut-short answer carries no length of its own, so the client sees the cut as the end.
        if (!cut && !headerValue(response_.headers, "Content-Length"))
            head += "Content-Length: " + QByteArray::number(bodySize) + "\r\n";
        if (!headerValue(response_.headers, "Connection"))
            head += "Connection: close\r\n";
        socket_->write(head + "\r\n");
        if (response_.byteInterval) {
            auto* trickle = new QTimer(this);
            connect(trickle, &QTimer::timeout, this, &Connection::sendByte);
            trickle->start(*response_.byteInterval);
            return;
        }
        sendBody();
    }

    // The next byte of a trickled answer.
    void sendByte()
    {
        if (remaining_ > 0) {
            socket_->write(nextChunk(1));
            --remaining_;
        }
    }

    // Up to size bytes of the body from where it stands, the source read again from its start
    // while repeats are left.
    QByteArray nextChunk(qint64 size)
    {
        // May return fewer bytes than asked for. With the body "abc" and repeat 2, the first read
        // gives "abc", the next finds the end, rewinds and gives "abc" again; remaining_ is what
        // stops a third round. A file is never rewound, so an empty chunk from one means that it
        // ran short.
        QByteArray chunk = source_->read(size);
        if (chunk.isEmpty() && response_.filePath.isEmpty() && source_->size() > 0 && source_->seek(0)) {
            chunk = source_->read(size);
        }
        return chunk;
    }

    // Tops up the socket's queue from the source; runs again each time the client takes bytes.
    void sendBody()
    {
        // bytesWritten also comes for the head, for trickled bytes and after the last chunk.
        // Without this check a trickled answer would go out in bulk.
        if (!source_ || response_.byteInterval)
            return;
        while (remaining_ > 0 && socket_->bytesToWrite() < queuedLimit) {
            const QByteArray chunk = nextChunk(std::min(remaining_, chunkSize));
            if (chunk.isEmpty()) {
                // The file shrank under us: cut the answer rather than send a wrong length.
                socket_->abort();
                return;
            }
            socket_->write(chunk);
            remaining_ -= chunk.size();
        }
        if (remaining_ > 0)
            return;
        // Dropping the source first makes later bytesWritten signals return at the top, so the
        // ending below runs once. An orderly close still sends what is queued; a stalled answer
        // just stays open.
        source_.reset();
        if (response_.resetAfter)
            reset();
        else if (!response_.stallAfter)
            socket_->disconnectFromHost();
    }

    // Closes the connection with a reset (RST) instead of an orderly end, once what was written has
    // gone to the system.
    void reset()
    {
        // abort() throws away whatever Qt still holds, so the bytes are pushed to the system
        // first.
        socket_->flush();
        // Lingering switched on with a time of zero makes the close send RST instead of FIN. It
        // must be set before abort(), which closes the descriptor.
        const linger abrupt{1, 0};
        setsockopt(int(socket_->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
        socket_->abort();
    }

    QTcpSocket* socket_;
    HttpTestServer& server_;
    State state_ = State::head;
    QByteArray received_;
    Request request_;
    qint64 bodyLength_ = 0;
    Response response_;
    // Set only while a body is being sent.
    std::unique_ptr<QIODevice> source_;
    // Body bytes not yet handed to the socket, counted over all repeats.
    qint64 remaining_ = 0;
};

QByteArray HttpTestServer::Request::header(QByteArrayView name) const
{
    return headerValue(headers, name).value_or(QByteArray());
}

// No port is given, so the system picks a free one and servers running side by side do not
// collide; url() reads it back.
HttpTestServer::HttpTestServer(QObject* parent)
    : QObject(parent)
{
    if (!listener_.listen(QHostAddress::LocalHost))
        throw AppError("The test server cannot listen on loopback: " + listener_.errorString());
    connect(&listener_, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so all of them are taken.
        while (QTcpSocket* socket = listener_.nextPendingConnection())
            new Connection(socket, *this);
    });
}

// A second call for the same path replaces the answer. Connections already being answered hold
// their own copy and are not affected.
void HttpTestServer::serve(const QString& path, Response response)
{
    routes_.insert(path, std::move(response));
}

void HttpTestServer::serveFallback(Response response)
{
    fallback_ = std::move(response);
}

void HttpTestServer::serveBytes(const QString& path, const QByteArray& bytes, int status)
{
    serve(path, {.status = status, .body = bytes});
}

// The file is opened when a request is answered, not here, so a missing one shows up as a 500.
void HttpTestServer::serveFile(const QString& path, const QString& filePath)
{
    serve(path, {.filePath = filePath});
}

void HttpTestServer::serveFolder(const QString& urlPrefix, const QString& folder)
{
    const QDir root(folder);
    // Iterating a missing folder would just find nothing, and every request would then end in a
    // puzzling 404.
    if (!root.exists())
        throw AppError("The test server has no folder " + folder);
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        serveFile(urlPrefix + '/' + root.relativeFilePath(file), file);
    }
}

// The target is made absolute with this server's own port, so toPath must be a path here, starting
// with a slash.
void HttpTestServer::redirect(const QString& fromPath, const QString& toPath, int status)
{
    serve(fromPath, {.status = status, .headers = {{"Location", url(toPath).toUtf8()}}});
}

QString HttpTestServer::url(const QString& path) const
{
    // Both values go in with one arg() call, so an escape such as %20 in the path is not taken for
    // a placeholder.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(QString::number(listener_.serverPort()), path);
}

HttpTestServer::Request HttpTestServer::lastRequest() const
{
    return requests_.isEmpty() ? Request() : requests_.last();
}

// "/guide.xml?day=1" is matched as "/guide.xml" but recorded with its query. The request is
// recorded before the signal, so a directly connected slot finds it in lastRequest(), and the
// route is looked up afterwards, so that slot can still set the answer.
HttpTestServer::Response HttpTestServer::receive(Request request)
{
    const QString path = request.path.section(QLatin1Char('?'), 0, 0);
    requests_.append(std::move(request));
    emit requestReceived();
    if (const auto route = routes_.constFind(path); route != routes_.cend())
        return *route;
    return fallback_.value_or(Response{.status = 404, .body = "not found\n"});
}
