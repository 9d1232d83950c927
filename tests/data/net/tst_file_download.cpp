#include "data/net/file_download.h"
#include "http_test_server.h"
#include "wait_for.h"

#include <QNetworkAccessManager>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// A body of distinct bytes: a piece written twice, lost or out of order shows.
QByteArray numberedBody(int lines)
{
    QByteArray body;
    for (int i = 0; i < lines; ++i) {
        body += QByteArray::number(i).rightJustified(12, '0') + '\n';
    }
    return body;
}

// The message a task failed with, empty when it succeeded.
QString failureOf(QCoro::Task<void> task)
{
    try {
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
    QVERIFY(file.readAll() == body);
}

void TestFileDownload::writeFailureEndsTheTransfer()
{
    if (!QFileInfo::exists("/dev/full")) {
        QSKIP("this system has no /dev/full");
    }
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
    QCOMPARE(failure, QStringLiteral("The playlist is larger than 16 MB"));
}

QTEST_GUILESS_MAIN(TestFileDownload)
#include "tst_file_download.moc"
