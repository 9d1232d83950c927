/*
 * Checks two things about log output: that credentials in addresses are replaced by *** and that
 * log lines reach Qt only in builds without NDEBUG. The masking runs as a table of input and
 * expected text. The logging test swaps in its own message handler, which appends to a list shared
 * by the whole file, so that list is cleared first and the former handler is put back.
 */
#include "core/log.h"

#include <QtTest>

namespace {

QStringList captured;

// Joins category and text with a colon, so one string comparison checks both. The message type is
// ignored.
void capture(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    captured << QString::fromUtf8(context.category) + QLatin1Char(':') + message;
}

} // namespace

class TestLog : public QObject {
    Q_OBJECT

private slots:
    void maskUrl_data();
    void maskUrl();
    void logLineWritesOnlyInDevelopmentBuilds();
};

void TestLog::maskUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("masked");

    QTest::newRow("xtream live path") << "http://host:8080/live/alice/s3cret/1234.ts"
                                      << "http://host:8080/live/***/***/1234.ts";
    QTest::newRow("each kind word") << "a/movie/u/p/x.mkv b/series/u/p/y c/timeshift/u/p/z"
                                    << "a/movie/***/***/x.mkv b/series/***/***/y c/timeshift/***/***/z";
    QTest::newRow("kind word is case-sensitive") << "http://h/LIVE/u/p/1.ts"
                                                 << "http://h/LIVE/u/p/1.ts";
    // Only two segments follow the kind word here, "only" and "1.ts", so there is no pair with a
    // file name after it and nothing is masked.
    QTest::newRow("one segment after kind word") << "http://h/live/only/1.ts"
                                                 << "http://h/live/only/1.ts";
    QTest::newRow("query credentials among others") << "http://h/get.php?username=bob&type=m3u&password=pw1"
                                                    << "http://h/get.php?username=***&type=m3u&password=***";
    QTest::newRow("key case kept") << "http://h/?Password=x&TOKEN=y"
                                   << "http://h/?Password=***&TOKEN=***";
    QTest::newRow("longer name ending in auth") << "http://h/?oauth=abc&x=1"
                                                << "http://h/?oauth=***&x=1";
    // The second token has no ? or & before it, yet its value is masked too.
    QTest::newRow("value ends at white space") << "failed: http://h/?token=abc def token=q"
                                               << "failed: http://h/?token=*** def token=***";
    QTest::newRow("both forms in one address") << "http://h/live/u/p/9.m3u8?auth=z"
                                               << "http://h/live/***/***/9.m3u8?auth=***";
    QTest::newRow("no credentials") << "http://example.com/stream.m3u8?x=1"
                                    << "http://example.com/stream.m3u8?x=1";
    QTest::newRow("not an address") << "connection refused"
                                    << "connection refused";
    QTest::newRow("empty") << ""
                           << "";
}

void TestLog::maskUrl()
{
    QFETCH(QString, text);
    QFETCH(QString, masked);
    QCOMPARE(::maskUrl(text), masked);
}

void TestLog::logLineWritesOnlyInDevelopmentBuilds()
{
    // Turns the category's debug output on, so that an empty list can only come from the build
    // type and not from a filter.
    QLoggingCategory::setFilterRules(QStringLiteral("corvina.debug=true"));
    captured.clear();
    const auto previous = qInstallMessageHandler(capture);
    logLine(QStringLiteral("auto-refresh: 2 source(s) due"));
    // Restored before the comparison, since a failing QCOMPARE returns at once and would leave the
    // capturing handler installed.
    qInstallMessageHandler(previous);
#ifdef NDEBUG
    QCOMPARE(captured, QStringList());
#else
    QCOMPARE(captured, QStringList{QStringLiteral("corvina:auto-refresh: 2 source(s) due")});
#endif
}

QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
