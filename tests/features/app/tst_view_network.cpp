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
    QTest::addColumn<bool>("whole");

    QTest::newRow("a logo arrives whole") << qint64(1) << true;
    QTest::newRow("just under the cap arrives whole") << qint64(7) << true;
    QTest::newRow("a stream at a logo's address is cut off") << qint64(512) << false;
}

void TestViewNetwork::answerSizes()
{
    QFETCH(qint64, megabytes);
    QFETCH(bool, whole);

    const QByteArray megabyte(1 << 20, 'x');
    const QString path = QStringLiteral("/logo%1.png").arg(megabytes);
    // Sent without a length, as a live stream is: the connection closes after the last byte.
    server_.serve(path, {.body = megabyte, .repeat = megabytes, .closeAfter = megabytes << 20});
    ViewNetwork factory;
    QNetworkAccessManager* network = factory.create(this);
    QNetworkReply* reply = network->get(QNetworkRequest(QUrl(server_.url(path))));
    qint64 received = 0;
    connect(reply, &QNetworkReply::readyRead, this, [&] { received += reply->readAll().size(); });
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(20'000));
    if (reply->isOpen()) {
        received += reply->readAll().size();
    }
    if (whole) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(received, megabytes << 20);
    } else {
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        // Progress is reported now and then, and this reader takes every byte at once, so what
        // loopback delivered meanwhile comes on top: megabytes, not the stream's half gigabyte.
        QVERIFY2(received <= 4 * ViewNetwork::maxAnswerBytes, qPrintable(QString::number(received)));
    }
    delete network;
}

QTEST_GUILESS_MAIN(TestViewNetwork)
#include "tst_view_network.moc"
