#include "features/app/view_network.h"
#include "http_test_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

class TestViewNetwork : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void answerSizes_data();
    void answerSizes();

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
    const QString path = QStringLiteral("/logo%1-%2-%3.png").arg(megabytes).arg(withLength).arg(takesEveryByte);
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

QTEST_GUILESS_MAIN(TestViewNetwork)
#include "tst_view_network.moc"
