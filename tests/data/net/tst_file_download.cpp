/*
 * Downloads from a local HTTP server and checks the bytes that land in a file, or the message a
 * failed download carries. Each test first tells the shared server_ how to answer a path, then
 * starts downloadToFile or fetchText through the shared http_ and waits for the task. Successful
 * downloads are read back from a temporary folder and compared whole. Failures arrive as
 * DownloadError, which failureOf turns into text to compare.
 */
#include "data/net/file_download.h"
#include "event_timeout.h"
#include "gzip.h"
#include "http_test_server.h"
#include "wait_for.h"

#include <QNetworkAccessManager>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// A body of distinct bytes: a piece written twice, lost or out of order shows.
QByteArray numberedBody(int lines)
{
    // Every line is 13 bytes, 12 digits and a line feed, so 1000 lines make 13,000 bytes and
    // 2,000,000 lines make 26,000,000.
    QByteArray body;
    for (int i = 0; i < lines; ++i) {
        body += QByteArray::number(i).rightJustified(12, '0') + '\n';
    }
    return body;
}

// The message a task failed with, empty when it succeeded.
template <typename T>
QString failureOf(QCoro::Task<T> task)
{
    try {
        // The task's result is dropped. Only a DownloadError becomes text; another exception
        // passes on to the caller.
        waitForTask(std::move(task));
    } catch (const DownloadError& error) {
        return error.message();
    }
    return {};
}

} // namespace

class TestFileDownload : public QObject {
    Q_OBJECT

private slots:
    void bodyIsWrittenWholeAndInOrder();
    void writeFailureEndsTheTransfer();
    void endlessTextStopsAtItsCap();
    void gzipBodyIsInflatedAsItArrives();
    void inflatedBodyStopsAtTheLimit();
    void failuresSayTheirCause_data();
    void failuresSayTheirCause();

private:
    HttpTestServer server_;
    QNetworkAccessManager http_;
    const DownloadTimeouts timeouts_{.send = 5s, .receive = 5s};
};

void TestFileDownload::bodyIsWrittenWholeAndInOrder()
{
    // 26 MB: many times what may wait for the disk at once.
    const QByteArray body = numberedBody(2'000'000);
    server_.serveBytes("/big.m3u", body);
    QTemporaryDir dir;
    const QString path = dir.filePath("big.m3u");
    waitForTask(downloadToFile(http_, QNetworkRequest(QUrl(server_.url("/big.m3u"))), path, timeouts_));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // QVERIFY on a plain comparison reports just true or false, not the contents of 26 MB.
    QVERIFY(file.readAll() == body);
}

void TestFileDownload::writeFailureEndsTheTransfer()
{
    // On Linux this device opens normally and every write to it fails with ENOSPC, so the error
    // comes while data is arriving, not when the file is opened.
    if (!QFileInfo::exists("/dev/full")) {
        QSKIP("this system has no /dev/full");
    }
    // 1.3 MB sent 100 times, 130 MB in all, so plenty is still to come when the first write fails.
    server_.serve("/list.m3u", {.body = numberedBody(100'000), .repeat = 100});
    const QString failure = failureOf(
        downloadToFile(http_, QNetworkRequest(QUrl(server_.url("/list.m3u"))), "/dev/full", timeouts_));
    QVERIFY2(failure.contains("No space left on device"), qPrintable(failure));
}

void TestFileDownload::endlessTextStopsAtItsCap()
{
    // An address that looks like a playlist but streams on: 64 MB here.
    server_.serve("/live.m3u8", {.body = QByteArray(1 << 20, 'x'), .repeat = 64});
    QString failure;
    try {
        waitForTask(fetchText(http_, QNetworkRequest(QUrl(server_.url("/live.m3u8"))), timeouts_));
    } catch (const DownloadError& error) {
        failure = error.message();
    }
    // The whole message is compared, so ending for another reason, such as a time-out, fails here,
    // and so does an empty text, which means nothing was thrown.
    QCOMPARE(failure, QStringLiteral("The playlist is larger than 16 MB"));
}

void TestFileDownload::gzipBodyIsInflatedAsItArrives()
{
    // Two members, reached through a redirect: the file holds the text, the answer says where from.
    const QByteArray body = numberedBody(300'000);
    // The first member ends after 1000 bytes: 76 full lines (988 bytes) and the 12 digits of the
    // next, whose line feed opens the second member. An inflater that stopped at the end of the
    // first member would lose the rest of the 3.9 MB.
    server_.serve("/guide.xml", {.headers = {{"Content-Encoding", "gzip"}},
                                 .body = gzipped(body.left(1000)) + gzipped(body.mid(1000))});
    server_.redirect("/moved.xml", "/guide.xml");
    QTemporaryDir dir;
    const QString path = dir.filePath("guide.xml");
    const QUrl finalUrl =
        waitForTask(downloadToFile(http_, QNetworkRequest(QUrl(server_.url("/moved.xml"))), path, timeouts_));
    QCOMPARE(finalUrl, QUrl(server_.url("/guide.xml")));
    // Qt inflates replies by itself unless the request sets Accept-Encoding. Exactly "gzip" here,
    // without Qt's other encodings, shows that the download set it and does its own inflating.
    QCOMPARE(server_.lastRequest().header("accept-encoding"), QByteArray("gzip"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == body);
}

void TestFileDownload::inflatedBodyStopsAtTheLimit()
{
    // 256 MB of zeros announced as gzip: a quarter of a megabyte on the wire.
    server_.serve("/bomb.m3u",
                  {.headers = {{"Content-Encoding", "gzip"}}, .body = gzipped(QByteArray(256 << 20, '\0'))});
    QTemporaryDir dir;
    // The limit is 1,048,576 bytes. The packed body is smaller than that, so only a count of
    // inflated bytes can reach it.
    const SizeLimit limit{1 << 20, QStringLiteral("The playlist is larger than 1 MB")};
    // Silences as long as the test waits: the limit must end the transfer, not a time-out.
    const std::chrono::milliseconds patience(eventTimeout);
    const QString failure =
        failureOf(downloadToFile(http_, QNetworkRequest(QUrl(server_.url("/bomb.m3u"))), dir.filePath("bomb"),
                                 DownloadTimeouts{.send = patience, .receive = patience}, limit));
    QCOMPARE(failure, limit.message);
}

void TestFileDownload::failuresSayTheirCause_data()
{
    // The kind selects the server's answer in failuresSayTheirCause(). A kind not named there
    // falls to its last branch, damaged gzip data, so a new one needs a branch too.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a redirect loop") << "loop"
                                     << "The server redirected too many times";
    QTest::newRow("closed before the announced length") << "closed"
                                                        << "The download was cut off before its end";
    QTest::newRow("reset before the announced length") << "reset"
                                                       << "The download was cut off before its end";
    QTest::newRow("a gzip body cut off") << "gzip cut"
                                         << "Unexpected end of gzip data";
    QTest::newRow("damaged gzip data") << "gzip bad"
                                       << "Bad gzip data: incorrect header check";
}

void TestFileDownload::failuresSayTheirCause()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    const QByteArray body = numberedBody(1000);
    const QByteArray length = QByteArray::number(body.size());
    if (kind == "loop") {
        server_.redirect("/list.m3u", "/list.m3u");
    } else if (kind == "closed") {
        // 13,000 bytes are announced and the connection closes after 5000.
        server_.serve("/list.m3u",
                      {.headers = {{"Content-Length", length}}, .body = body, .closeAfter = 5000});
    } else if (kind == "reset") {
        server_.serve("/list.m3u",
                      {.headers = {{"Content-Length", length}}, .body = body, .resetAfter = 5000});
    } else if (kind == "gzip cut") {
        // The first half has a valid gzip header, so inflating starts well and fails only because
        // the end never comes.
        const QByteArray packed = gzipped(body);
        server_.serve("/list.m3u",
                      {.headers = {{"Content-Encoding", "gzip"}}, .body = packed.left(packed.size() / 2)});
    } else {
        // Plain digits announced as gzip: the body lacks the gzip signature, and the expected text
        // after the colon is zlib's own wording.
        server_.serve("/list.m3u", {.headers = {{"Content-Encoding", "gzip"}}, .body = body});
    }
    QTemporaryDir dir;
    QCOMPARE(failureOf(downloadToFile(http_, QNetworkRequest(QUrl(server_.url("/list.m3u"))),
                                      dir.filePath("list.m3u"), timeouts_)),
             expected);
}

// The network classes need an application object and its event loop, but no display.
QTEST_GUILESS_MAIN(TestFileDownload)
#include "tst_file_download.moc"
