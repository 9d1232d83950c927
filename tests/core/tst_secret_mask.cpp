#include "core/secret_mask.h"

#include <QtTest>

// "•" below stands for the whole mask.
class TestSecretMask : public QObject {
    Q_OBJECT

private slots:
    void masks_data();
    void masks();
    void maskingTwiceChangesNothing_data() { masks_data(); }
    void maskingTwiceChangesNothing();
    void rangesPointAtTheSecrets();
};

void TestSecretMask::masks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("masked");

    QTest::newRow("user and password before the host") << "http://alice:s3cret@tv.example:8080/list.m3u"
                                                       << "http://•:•@tv.example:8080/list.m3u";
    QTest::newRow("user alone before the host") << "https://t0ken@tv.example/list.m3u"
                                                << "https://•@tv.example/list.m3u";
    QTest::newRow("empty user, password") << "http://:pw@h/"
                                          << "http://:•@h/";
    QTest::newRow("@ inside the password") << "http://bob:p@ss@h/x"
                                           << "http://•:•@h/x";
    QTest::newRow("@ in the path is no user") << "http://h/a@b/c"
                                              << "http://h/a@b/c";
    QTest::newRow("portal stream path") << "http://h:8080/live/alice/s3cret/1234.ts"
                                        << "http://h:8080/live/•/•/1234.ts";
    QTest::newRow("each kind word")
        << "http://h/movie/u/p/1.mkv http://h/series/u/p/2 http://h/timeshift/u/p/3"
        << "http://h/movie/•/•/1.mkv http://h/series/•/•/2 http://h/timeshift/•/•/3";
    QTest::newRow("one segment after the kind word") << "http://h/live/only/1.ts"
                                                     << "http://h/live/only/1.ts";
    QTest::newRow("playlist with user info and query")
        << "http://user:secret@host/get.php?username=u&password=p&type=m3u"
        << "http://•:•@host/get.php?username=•&password=•&type=m3u";
    QTest::newRow("user") << "http://h/?user=a&x=1"
                          << "http://h/?user=•&x=1";
    QTest::newRow("login") << "http://h/?login=a"
                           << "http://h/?login=•";
    QTest::newRow("pass") << "http://h/?pass=a"
                          << "http://h/?pass=•";
    QTest::newRow("passwd") << "http://h/?passwd=a"
                            << "http://h/?passwd=•";
    QTest::newRow("pwd") << "http://h/?pwd=a"
                         << "http://h/?pwd=•";
    QTest::newRow("token") << "http://h/?token=a"
                           << "http://h/?token=•";
    QTest::newRow("auth") << "http://h/?auth=a"
                          << "http://h/?auth=•";
    QTest::newRow("key") << "http://h/?key=a"
                         << "http://h/?key=•";
    QTest::newRow("apikey") << "http://h/?apikey=a"
                            << "http://h/?apikey=•";
    QTest::newRow("api_key") << "http://h/?api_key=a"
                             << "http://h/?api_key=•";
    QTest::newRow("access_token") << "http://h/?access_token=a"
                                  << "http://h/?access_token=•";
    QTest::newRow("secret") << "http://h/?secret=a"
                            << "http://h/?secret=•";
    QTest::newRow("signature with a prefix") << "https://cdn/f.m3u8?X-Amz-Signature=ab12&X-Amz-Date=2027"
                                             << "https://cdn/f.m3u8?X-Amz-Signature=•&X-Amz-Date=2027";
    QTest::newRow("sig") << "https://cdn/f.m3u8?sv=1&sig=ab%2Bc"
                         << "https://cdn/f.m3u8?sv=1&sig=•";
    QTest::newRow("mixed case names keep their case") << "http://h/?PassWord=a&TOKEN=b&Key=c"
                                                      << "http://h/?PassWord=•&TOKEN=•&Key=•";
    QTest::newRow("encoded value") << "http://h/?password=p%40ss%26word&x=1"
                                   << "http://h/?password=•&x=1";
    QTest::newRow("encoded name") << "http://h/?pass%77ord=p&api%5Fkey=k"
                                  << "http://h/?pass%77ord=•&api%5Fkey=•";
    QTest::newRow("fragment") << "http://h/cb#access_token=abc&state=1"
                              << "http://h/cb#access_token=•&state=1";
    QTest::newRow("semicolon separates") << "http://h/?a=1;token=t"
                                         << "http://h/?a=1;token=•";
    QTest::newRow("name only ends in a word") << "http://h/?monkey=1&oauth=2&bypass=3&keys=4"
                                              << "http://h/?monkey=1&oauth=2&bypass=3&keys=4";
    QTest::newRow("a name in the path is no parameter") << "http://h/token=abc/list.m3u"
                                                        << "http://h/token=abc/list.m3u";
    QTest::newRow("empty value") << "http://h/?password=&x=1"
                                 << "http://h/?password=&x=1";
    QTest::newRow("address in a sentence")
        << "Error transferring http://bob:pw@h/get.php?username=bob&password=pw - server replied: Not Found"
        << "Error transferring http://•:•@h/get.php?username=•&password=• - server replied: Not Found";
    QTest::newRow("two addresses in a sentence") << "http://h/?token=a failed, then \"https://u:p@g/x\" did"
                                                 << "http://h/?token=• failed, then \"https://•:•@g/x\" did";
    QTest::newRow("credentials outside an address stay") << "token=abc /srv/live/tv/news/1.ts"
                                                         << "token=abc /srv/live/tv/news/1.ts";
    QTest::newRow("local path") << "/home/me/movie/Drama/2020/list.m3u"
                                << "/home/me/movie/Drama/2020/list.m3u";
    QTest::newRow("no secrets") << "https://tv.example:8080/list.m3u?type=m3u_plus#top"
                                << "https://tv.example:8080/list.m3u?type=m3u_plus#top";
    QTest::newRow("HTTP status") << "HTTP 404"
                                 << "HTTP 404";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSecretMask::masks()
{
    QFETCH(QString, text);
    QFETCH(QString, masked);
    QCOMPARE(maskSecrets(text), masked.replace(u'•', secretMask.toString()));
}

void TestSecretMask::maskingTwiceChangesNothing()
{
    QFETCH(QString, text);
    const QString once = maskSecrets(text);
    QCOMPARE(maskSecrets(once), once);
}

void TestSecretMask::rangesPointAtTheSecrets()
{
    const QString text = QStringLiteral("see http://al:pw@h/live/u/p/1.ts?token=t9 now");
    QList<QString> secrets;
    for (const SecretRange& range : secretRanges(text)) {
        secrets.append(text.mid(range.start, range.length));
    }
    QCOMPARE(secrets, (QList<QString>{"al", "pw", "u", "p", "t9"}));
}

QTEST_GUILESS_MAIN(TestSecretMask)
#include "tst_secret_mask.moc"
