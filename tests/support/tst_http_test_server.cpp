/*
 * Tests HttpTestServer over real local connections. Most tests register answers on a fresh server,
 * send requests through QNetworkAccessManager and compare what the client saw with what was set up
 * or recorded. The raw-request test writes to a plain socket instead, to control exactly how the
 * bytes are split. Client and server share one thread, so the tests must keep the event loop
 * running while they wait. The data functions also write the files that their rows serve, into a
 * temporary folder kept by the test object.
 */
#include "core/app_error.h"
#include "event_timeout.h"
#include "http_test_server.h"

#include <functional>
#include <memory>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

using Setup = std::function<void(HttpTestServer&)>;
// Lets a std::function travel as a column of test data, so that each row can bring its own server
// set-up.
Q_DECLARE_METATYPE(Setup)

class TestHttpTestServer : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void recordsRequests();
    void servesAFolder_data();
    void servesAFolder();
    void servingAMissingFolderThrows();
    void readsRawRequests_data();
    void readsRawRequests();
    void closesOpenConnectionsWhenDestroyed();

private:
    // Shared by the data functions and the tests: it has to outlive both, as the files written
    // while the rows are built are read later, when the rows run.
    QTemporaryDir dir_;
};

// Each row sets up what the server does for /r, the one path answers() asks for, and lists what
// the client should see.
void TestHttpTestServer::answers_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("transferTimeout"); // ms, 0 for none
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QNetworkReply::NetworkError>("error");
    QTest::addColumn<QByteArray>("marker"); // the X-Marker header of the answer
    QTest::addColumn<int>("notBefore");     // ms

    QTest::newRow("status, headers and bytes") << Setup([](HttpTestServer& s) {
        s.serve("/r", {.status = 201, .headers = {{"X-Marker", "as given"}}, .body = "made"});
    }) << 0 << 201 << QByteArray("made") << QNetworkReply::NoError
                                               << QByteArray("as given") << 0;
    QTest::newRow("unknown path") << Setup([](HttpTestServer&) {}) << 0 << 404 << QByteArray("not found\n")
                                  << QNetworkReply::ContentNotFoundError << QByteArray() << 0;

    // Larger than what the server queues at once, so it has to be fed in several rounds.
    const QByteArray content = QByteArray("0123456789abcdef").repeated(20000);
    // 16 bytes repeated 20000 times make a body of 320000 bytes. The row's function captures the
    // path by value because it runs only later, in answers(), when this local is gone.
    const QString file = dir_.filePath("body.bin");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
    out.close();
    QTest::newRow("file") << Setup([file](HttpTestServer& s) { s.serveFile("/r", file); }) << 0 << 200
                          << content << QNetworkReply::NoError << QByteArray() << 0;

    // The expected 200 and body are those of /there, so the row passes only if the client follows
    // the redirect and the server finds /there despite the query ?x=1.
    QTest::newRow("redirect with a query") << Setup([](HttpTestServer& s) {
        s.redirect("/r", "/there?x=1");
        s.serveBytes("/there", "arrived");
    }) << 0 << 200 << QByteArray("arrived") << QNetworkReply::NoError
                                           << QByteArray() << 0;
    // The answer is held back for 300 ms but checked against 250, which leaves room for a timer
    // that fires slightly early.
    QTest::newRow("delay") << Setup(
                                  [](HttpTestServer& s) { s.serve("/r", {.body = "late", .delay = 300ms}); })
                           << 0 << 200 << QByteArray("late") << QNetworkReply::NoError << QByteArray() << 250;
    // "first bytes" is 11 characters long, which matches stallAfter. Nothing more comes after
    // that, so the 300 ms transfer timeout has to end the request, and the client reports it as
    // cancelled.
    QTest::newRow("stall after the first bytes") << Setup([](HttpTestServer& s) {
        s.serve("/r", {.body = "first bytes, then nothing", .stallAfter = 11});
    }) << 300 << 200 << QByteArray("first bytes") << QNetworkReply::OperationCanceledError
                                                 << QByteArray() << 0;
    // No length is set here, and the client takes the closing of the connection as the regular end
    // of the body: 4 bytes and no error. The next row promises 10 bytes, so the same cut after 4
    // becomes an error.
    QTest::newRow("close ends the body early")
        << Setup([](HttpTestServer& s) { s.serve("/r", {.body = "0123456789", .closeAfter = 4}); }) << 0
        << 200 << QByteArray("0123") << QNetworkReply::NoError << QByteArray() << 0;
    QTest::newRow("close short of a given length") << Setup([](HttpTestServer& s) {
        s.serve("/r", {.headers = {{"Content-Length", "10"}}, .body = "0123456789", .closeAfter = 4});
    }) << 0 << 200 << QByteArray("0123") << QNetworkReply::RemoteHostClosedError
                                                   << QByteArray() << 0;
    // Without an answer the reply has no status attribute; its empty value converts to 0, hence
    // the expected status.
    QTest::newRow("never answer") << Setup([](HttpTestServer& s) { s.serve("/r", {.neverAnswer = true}); })
                                  << 300 << 0 << QByteArray() << QNetworkReply::OperationCanceledError
                                  << QByteArray() << 0;
}

void TestHttpTestServer::answers()
{
    QFETCH(Setup, setup);
    QFETCH(int, transferTimeout);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QNetworkReply::NetworkError, error);
    QFETCH(QByteArray, marker);
    QFETCH(int, notBefore);

    HttpTestServer server;
    setup(server);
    QNetworkAccessManager manager;
    QNetworkRequest request(server.url("/r"));
    request.setTransferTimeout(transferTimeout);
    QElapsedTimer clock;
    clock.start();
    // Declared after the manager so that it is destroyed first: the manager is the reply's parent
    // and would otherwise delete it a second time.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Collected as it arrives: a reply ended by a timeout is closed, but what came before it counts.
    QByteArray received;
    // Connected before the event loop runs again, so no readyRead can be missed.
    connect(reply.get(), &QNetworkReply::readyRead, this, [&] { received += reply->readAll(); });
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), eventTimeout);

    QCOMPARE(reply->error(), error);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    QCOMPARE(received, body);
    QCOMPARE(reply->rawHeader("X-Marker"), marker);
    QVERIFY(clock.elapsed() >= notBefore);
}

// Posts one request through the real client and checks what the server kept of it: the method, the
// path with its query still percent-encoded, the body and the headers.
void TestHttpTestServer::recordsRequests()
{
    HttpTestServer server;
    server.serveBytes("/form", "ok");
    QSignalSpy received(&server, &HttpTestServer::requestReceived);
    QNetworkAccessManager manager;
    QNetworkRequest request(server.url("/form?q=a%20b"));
    request.setHeader(QNetworkRequest::UserAgentHeader, "CorvinaTest/1.0");
    request.setRawHeader("Referer", "http://ref.test/page");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
    std::unique_ptr<QNetworkReply> reply(manager.post(request, QByteArray("name=value")));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), eventTimeout);
    QCOMPARE(reply->readAll(), QByteArray("ok"));

    QCOMPARE(received.count(), 1);
    QCOMPARE(server.requests().size(), 1);
    const HttpTestServer::Request got = server.lastRequest();
    QCOMPARE(got.method, QByteArray("POST"));
    QCOMPARE(got.path, QStringLiteral("/form?q=a%20b"));
    QCOMPARE(got.body, QByteArray("name=value"));
    // The recorded list is checked with the name's usual spelling, while header() is asked in
    // other cases to show that its lookup ignores case. A header that was not sent gives an empty
    // value.
    QVERIFY(got.headers.contains(HttpTestServer::Header("User-Agent", "CorvinaTest/1.0")));
    QCOMPARE(got.header("user-agent"), QByteArray("CorvinaTest/1.0"));
    QCOMPARE(got.header("REFERER"), QByteArray("http://ref.test/page"));
    QCOMPARE(got.header("X-Absent"), QByteArray());
}

void TestHttpTestServer::servesAFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    const QDir folder(dir_.filePath("served"));
    // mkpath() also creates the parent folder "served" itself.
    QVERIFY(folder.mkpath("inner"));
    for (const char* name : {"top.m3u8", "inner/seg0.ts"}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each file contains its own relative name, so the body of an answer proves which file was
        // served.
        file.write(name);
    }

    QTest::newRow("file at the top") << "/media/top.m3u8" << 200 << QByteArray("top.m3u8");
    QTest::newRow("file in a subfolder") << "/media/inner/seg0.ts" << 200 << QByteArray("inner/seg0.ts");
    QTest::newRow("a subfolder is no file") << "/media/inner" << 404 << QByteArray("not found\n");
    QTest::newRow("only under the prefix") << "/top.m3u8" << 404 << QByteArray("not found\n");
}

void TestHttpTestServer::servesAFolder()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    HttpTestServer server;
    server.serveFolder("/media", dir_.filePath("served"));
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(server.url(path))));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), eventTimeout);

    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    QCOMPARE(reply->readAll(), body);
}

// The folder is checked when it is registered: serveFolder() itself throws, before any request is
// made.
void TestHttpTestServer::servingAMissingFolderThrows()
{
    HttpTestServer server;
    QVERIFY_THROWS_EXCEPTION(AppError, server.serveFolder("/media", dir_.filePath("absent")));
}

// The first row breaks the request inside a header name, inside "Content-Length" and inside the
// body, where "ab" and "cde" add up to the announced 5 bytes. The malformed row expects a 400
// answer and no recorded request.
void TestHttpTestServer::readsRawRequests_data()
{
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QByteArrayList>("recordedBodies");

    QTest::newRow("request in pieces")
        << QByteArrayList{"POST /split HTTP/1.1\r\nHo", "st: x\r\nContent-Len", "gth: 5\r\n\r\nab", "cde"}
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok")
        << QByteArrayList{"abcde"};
    QTest::newRow("malformed request line")
        << QByteArrayList{"NONSENSE\r\n\r\n"}
        << QByteArray(
               "HTTP/1.1 400 Bad Request\r\nContent-Length: 12\r\nConnection: close\r\n\r\nbad request\n")
        << QByteArrayList();
}

void TestHttpTestServer::readsRawRequests()
{
    QFETCH(QByteArrayList, pieces);
    QFETCH(QByteArray, response);
    QFETCH(QByteArrayList, recordedBodies);

    HttpTestServer server;
    server.serveBytes("/split", "ok");
    QTcpSocket client;
    // url() is used only to learn the port the server listens on.
    client.connectToHost(QHostAddress::LocalHost, QUrl(server.url("/")).port());
    QVERIFY(client.waitForConnected(5000));
    for (const QByteArray& piece : pieces) {
        client.write(piece);
        QVERIFY(client.waitForBytesWritten(5000));
        // Gives the server a turn to read each piece on its own.
        QTest::qWait(20);
    }
    // The responses announce "Connection: close", so the server's closing marks the end. Once the
    // socket is unconnected the whole response has arrived, and it can still be read from the
    // socket's buffer.
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QAbstractSocket::UnconnectedState, eventTimeout);

    QCOMPARE(client.readAll(), response);
    QByteArrayList bodies;
    for (const HttpTestServer::Request& request : server.requests())
        bodies.append(request.body);
    QCOMPARE(bodies, recordedBodies);
}

// Holds two connections open in different states, one stopped in the middle of its body and one
// without any answer, and then destroys the server under them.
void TestHttpTestServer::closesOpenConnectionsWhenDestroyed()
{
    auto server = std::make_unique<HttpTestServer>();
    server->serve("/stall", {.body = "0123456789", .stallAfter = 2});
    server->serve("/silent", {.neverAnswer = true});
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> stalled(manager.get(QNetworkRequest(server->url("/stall"))));
    std::unique_ptr<QNetworkReply> silent(manager.get(QNetworkRequest(server->url("/silent"))));
    // Both requests must have reached the server, and the 2 bytes the client, before the server
    // goes; otherwise the test might destroy it before the connections are in those states.
    QTRY_COMPARE_WITH_TIMEOUT(server->requests().size(), 2, eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(stalled->bytesAvailable() == 2, eventTimeout);

    // Neither request has a transfer timeout set, so the replies are expected to finish because
    // their connections close, not because the client gives up.
    server.reset();
    QTRY_VERIFY_WITH_TIMEOUT(stalled->isFinished() && silent->isFinished(), eventTimeout);
    // The client may retry the silent request once on a new connection; either way it ends in an error.
    QVERIFY(silent->error() != QNetworkReply::NoError);
}

// Runs on a QCoreApplication: there is an event loop for the network, but no display is needed.
QTEST_GUILESS_MAIN(TestHttpTestServer)
#include "tst_http_test_server.moc"
