#include "event_timeout.h"
#include "features/app/view_network.h"
#include "http_test_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(HttpTestServer::Response)

class TestViewNetwork : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void answerSizes_data();
    void answerSizes();
    void slowServers_data();
    void slowServers();

private:
    HttpTestServer server_;
};

void TestViewNetwork::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestViewNetwork::answerSizes_data()
{
    QTest::addColumn<qint64>("megabytes");
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<bool>("takesEveryByte");
    QTest::addColumn<bool>("whole");

    // The image loader reads an answer once it is complete; other readers take bytes as they come.
    QTest::newRow("a logo arrives whole") << qint64(1) << false << false << true;
    QTest::newRow("just under the cap arrives whole") << qint64(7) << false << false << true;
    QTest::newRow("just under the cap arrives whole, read as it comes") << qint64(7) << false << true << true;
    QTest::newRow("a stream at a logo's address is cut off") << qint64(512) << false << false << false;
    QTest::newRow("a stream is cut off, read as it comes") << qint64(512) << false << true << false;
    QTest::newRow("a file announced as too large is cut off") << qint64(512) << true << false << false;
}

void TestViewNetwork::answerSizes()
{
    QFETCH(qint64, megabytes);
    QFETCH(bool, withLength);
    QFETCH(bool, takesEveryByte);
    QFETCH(bool, whole);

    const QByteArray megabyte(1 << 20, 'x');
    const QString path =
        QStringLiteral("/logo%1-%2-%3.png").arg(megabytes).arg(withLength).arg(takesEveryByte);
    // Without a length, as a live stream is sent: the connection closes after the last byte.
    HttpTestServer::Response answer{.body = megabyte, .repeat = megabytes};
    if (!withLength) {
        answer.closeAfter = megabytes << 20;
    }
    server_.serve(path, answer);
    ViewNetwork factory;
    QNetworkAccessManager* network = factory.create(this);
    QNetworkReply* reply = network->get(QNetworkRequest(QUrl(server_.url(path))));
    qint64 received = 0;
    if (takesEveryByte) {
        connect(reply, &QNetworkReply::readyRead, this, [&] { received += reply->readAll().size(); });
    }
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(60'000));
    received += reply->readAll().size();
    if (whole) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(received, megabytes << 20);
    } else {
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        QVERIFY2(received <= ViewNetwork::maxAnswerBytes, qPrintable(QString::number(received)));
    }
    delete network;
}

void TestViewNetwork::slowServers_data()
{
    using std::chrono::milliseconds;
    QTest::addColumn<HttpTestServer::Response>("answer");
    QTest::addColumn<int>("firstByteTimeout");
    QTest::addColumn<int>("wholeAnswerTimeout");
    QTest::addColumn<bool>("headed");
    QTest::addColumn<QNetworkReply::NetworkError>("error");

    // Only the time-out under test is shorter than the test's wait for the end.
    const int never = 2 * eventTimeout;
    const int brief = 200;
    const qint64 endless = qint64(1) << 40;
    QTest::newRow("a server that never answers") << HttpTestServer::Response{.neverAnswer = true} << brief
                                                 << never << false << QNetworkReply::TimeoutError;
    QTest::newRow("a head, then silence")
        << HttpTestServer::Response{.body = "x", .repeat = 1000, .stallAfter = 10} << never << brief << true
        << QNetworkReply::TimeoutError;
    // Cut short, so that no length announces an answer above the cap.
    QTest::newRow("a server that trickles forever")
        << HttpTestServer::Response{.body = "x",
                                    .repeat = endless,
                                    .byteInterval = milliseconds(20),
                                    .stallAfter = endless}
        << never << brief << true << QNetworkReply::TimeoutError;
    // The head stops the first time-out: the body may take longer than it.
    QTest::newRow("a slow logo that comes whole")
        << HttpTestServer::Response{.body = "x", .repeat = 40, .byteInterval = milliseconds(50)} << 1000
        << never << true << QNetworkReply::NoError;
}

void TestViewNetwork::slowServers()
{
    QFETCH(HttpTestServer::Response, answer);
    QFETCH(int, firstByteTimeout);
    QFETCH(int, wholeAnswerTimeout);
    QFETCH(bool, headed);
    QFETCH(QNetworkReply::NetworkError, error);

    HttpTestServer server;
    const QString path = QStringLiteral("/slow%1.png")
                             .arg(QTest::currentDataTag())
                             .replace(QLatin1Char(' '), QLatin1Char('-'));
    const qint64 length = answer.body.size() * answer.repeat;
    server.serve(path, answer);
    ViewNetwork factory{std::chrono::milliseconds(firstByteTimeout),
                        std::chrono::milliseconds(wholeAnswerTimeout)};
    const std::unique_ptr<QNetworkAccessManager> network(factory.create(nullptr));
    QNetworkReply* reply = network->get(QNetworkRequest(QUrl(server.url(path))));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(eventTimeout));
    QCOMPARE(reply->error(), error);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid(), headed);
    if (error == QNetworkReply::NoError) {
        QCOMPARE(reply->readAll().size(), length);
    }
    // The request leaves no connection open behind it.
    QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), 0, eventTimeout);
}

QTEST_GUILESS_MAIN(TestViewNetwork)
#include "tst_view_network.moc"
