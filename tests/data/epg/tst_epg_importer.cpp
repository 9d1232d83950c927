/*
 * Builds small XMLTV guides, serves them from a local HTTP server, imports them with EpgImporter
 * and compares both the result for each address and the rows that reach the store. The helpers
 * at(), channel(), programme() and guide() write the XML, with times relative to now because the
 * importer keeps only programmes near the present. In a test the data runs from server_ through
 * import(), which waits for the end, to storedGuide(), which reads the tables back as text. init()
 * makes a new store, network manager and server for each case, and cleanup() checks that no
 * temporary download is left.
 */
#include "data/db/store_connection.h"
#include "data/db/write_turns.h"
#include "data/epg/epg_importer.h"
#include "data/import/import_files.h"
#include "gzip.h"
#include "http_test_server.h"
#include "query_rows.h"
#include "test_store.h"
#include "wait_for.h"

#include <csignal>
#include <QNetworkAccessManager>
#include <QtTest>
#include <sys/resource.h>

using namespace std::chrono_literals;

namespace {

// An XMLTV time some hours from now.
QString at(double hoursFromNow)
{
    // Fractions of an hour work: 1.5 becomes 5400 seconds. The clock is read on each call, so two
    // times in one guide can be a second further apart than their hours say.
    return QDateTime::currentDateTimeUtc().addSecs(qint64(hoursFromNow * 3600)).toString("yyyyMMddHHmmss") +
           " +0000";
}

// The texts go into the XML unescaped, which lets a test pass markup such as "T&#0;" through.
// Without an icon the element is left out altogether and storedGuide() shows "-".
QByteArray channel(const QString& id, const QString& name, const QString& icon = {})
{
    QString xml = QStringLiteral("<channel id=\"%1\"><display-name>%2</display-name>").arg(id, name);
    if (!icon.isEmpty()) {
        xml += QStringLiteral("<icon src=\"%1\"/>").arg(icon);
    }
    return (xml + "</channel>\n").toUtf8();
}

// All four values are filled in by one arg() call, so a "%1" inside a title would not be replaced
// by mistake.
QByteArray programme(const QString& id, double startHours, double stopHours, const QString& title)
{
    return QStringLiteral(
               "<programme start=\"%1\" stop=\"%2\" channel=\"%3\"><title>%4</title></programme>\n")
        .arg(at(startHours), at(stopHours), id, title)
        .toUtf8();
}

// Some tests edit the result by replacing "UTF-8" or "<tv>", so both must stay in this exact
// spelling.
QByteArray guide(const QByteArray& content)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n" + content + "</tv>\n";
}

// Gives one short line to compare, such as "2ch/1p ok" or "0ch/0p HTTP 404"; a result without an
// error reads "ok".
QString describe(const EpgUrlResult& r)
{
    return QStringLiteral("%1ch/%2p %3").arg(r.channels).arg(r.programmes).arg(r.error.value_or("ok"));
}

QStringList describe(const QList<EpgUrlResult>& results)
{
    QStringList lines;
    for (const auto& result : results) {
        lines << describe(result);
    }
    return lines;
}

} // namespace

class TestEpgImporter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eachAddressGetsItsResult();
    void firstGuideWinsAChannel();
    void truncatedGuideKeepsWhatCameBefore();
    void everyAddressFailingKeepsTheGuide();
    void windowAppliesAtImport();
    void programmesWithoutStop();
    void declaredEncodingIsRead_data();
    void declaredEncodingIsRead();
    void badGuides_data();
    void badGuides();
    void resultsJson();
    void failedWriteLeavesTheLogEmpty();

private:
    QList<EpgUrlResult> import(const QStringList& urls);
    QStringList storedGuide();

    // Lives for the whole run, unlike the members below, which are replaced for each case.
    QTemporaryDir temp_;
    std::unique_ptr<TestStore> store_;
    std::unique_ptr<QNetworkAccessManager> http_;
    std::unique_ptr<HttpTestServer> server_;
};

void TestEpgImporter::initTestCase()
{
    // QDir::tempPath() follows TMPDIR on Unix, so temporary files made through it land in this
    // run's own folder.
    qputenv("TMPDIR", temp_.path().toUtf8());
}

void TestEpgImporter::init()
{
    store_ = std::make_unique<TestStore>();
    http_ = std::make_unique<QNetworkAccessManager>();
    server_ = std::make_unique<HttpTestServer>();
}

void TestEpgImporter::cleanup()
{
    // Runs after each case, failed imports included, so every path through the importer has to
    // remove its download.
    QCOMPARE(QDir(importFolder()).entryList({"corvina_epg_*"}, QDir::Files), QStringList());
    // Taken down in the reverse order of init().
    server_.reset();
    http_.reset();
    store_.reset();
}

// Returns only when the import has finished, so a test may read the store straight after it. The
// importer and its write turns are local and must outlive the task, which the waiting ensures.
QList<EpgUrlResult> TestEpgImporter::import(const QStringList& urls)
{
    WriteTurns turns;
    EpgImporter importer(store_->path(), *http_, turns, {std::nullopt, 2s});
    return waitForTask(importer.import(urls));
}

QStringList TestEpgImporter::storedGuide()
{
    // A line break inside names is shown as ';' to keep each channel on one line. Channels are
    // sorted by id, but programmes come in rowid order, so the tests also see the order in which
    // they were stored.
    return queryRows(store_->writer(), "SELECT epg_id, replace(names, char(10), ';'), coalesce(icon, '-') "
                                       "FROM epg_channels ORDER BY epg_id") +
           queryRows(store_->writer(), "SELECT epg_id, title FROM epg_programmes ORDER BY rowid");
}

void TestEpgImporter::eachAddressGetsItsResult()
{
    server_->serveBytes("/guide.xml",
                        gzipped(guide(channel("a", "A One", "http://i/a.png") + channel("b", "B") +
                                      programme("a", -1, 1, "Now A") + programme("b", 1, 2, "Next B"))));
    // Plain XML under a .gz name, while the guide above is compressed under an .xml name: the
    // content decides whether it is unpacked, not the name.
    server_->serveBytes("/plain.gz", guide(channel("c", "C") + programme("c", 0, 1, "Now C")));
    const QStringList urls = {server_->url("/guide.xml"), server_->url("/missing.xml"),
                              server_->url("/plain.gz"), "http://127.0.0.1:1/refused.xml"};
    const auto results = import(urls);

    QCOMPARE(results.size(), 4);
    QCOMPARE(results[0].url, urls[0]);
    QCOMPARE(describe(results[0]), "2ch/2p ok");
    QCOMPARE(describe(results[1]), "0ch/0p HTTP 404");
    QCOMPARE(describe(results[2]), "1ch/1p ok");
    // A connection that is never made has no HTTP status; the wording comes from the network
    // layer, so only its presence and kind are checked.
    QVERIFY(results[3].error && !results[3].error->startsWith("HTTP"));
    // The failures in second and fourth place do not disturb the guides around them: those of the
    // first and third address are both stored.
    QCOMPARE(storedGuide(),
             (QStringList{"a,A One,http://i/a.png", "b,B,-", "c,C,-", "a,Now A", "b,Next B", "c,Now C"}));
    QCOMPARE(server_->requests().first().header("user-agent"), QByteArray("Corvina/0.1"));
}

void TestEpgImporter::firstGuideWinsAChannel()
{
    server_->serveBytes("/1.xml", guide(channel("x", "First", "http://i/1.png") + channel("x", "Again") +
                                        programme("x", 0, 1, "From one")));
    server_->serveBytes("/2.xml",
                        guide(channel("x", "Second", "http://i/2.png") + programme("x", 1, 2, "From two")));
    const auto results = import({server_->url("/1.xml"), server_->url("/2.xml")});
    // The counts are of elements read, not rows stored: the first guide names channel x twice and
    // reports 2, though one row results.
    QCOMPARE(describe(results), (QStringList{"2ch/1p ok", "1ch/1p ok"}));
    // The first name and icon stay, yet the second guide's programme for the same channel is still
    // added.
    QCOMPARE(storedGuide(), (QStringList{"x,First,http://i/1.png", "x,From one", "x,From two"}));
}

void TestEpgImporter::truncatedGuideKeepsWhatCameBefore()
{
    const QByteArray full =
        guide(channel("a", "A") + programme("a", 0, 1, "Kept") + programme("a", 1, 2, "Lost"));
    // The 20 bytes before "Lost" are the channel attribute, the end of the tag and "<title>", so
    // the cut falls inside the second programme's start tag, right after its stop time.
    server_->serveBytes("/cut.xml", full.left(full.indexOf("Lost") - 20));
    const auto results = import({server_->url("/cut.xml")});
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0].channels, 1);
    QCOMPARE(results[0].programmes, 1);
    // An error and counts above zero stand in the same result: the guide is reported as broken
    // although its first part was stored.
    QVERIFY2(results[0].error && results[0].error->startsWith("parse: "), qPrintable(describe(results[0])));
    QCOMPARE(storedGuide(), (QStringList{"a,A,-", "a,Kept"}));
}

void TestEpgImporter::everyAddressFailingKeepsTheGuide()
{
    server_->serveBytes("/good.xml", guide(channel("a", "A") + programme("a", 0, 1, "Old")));
    import({server_->url("/good.xml")});
    const QStringList before = storedGuide();
    // The same address now answers with status 500, while the second one answers normally with
    // something that is no guide, so both ways of failing are met in one import.
    server_->serveBytes("/good.xml", "gone", 500);
    server_->serveBytes("/junk.xml", "no guide here");
    const auto results = import({server_->url("/good.xml"), server_->url("/junk.xml")});
    QCOMPARE(results[0].error, std::optional<QString>("HTTP 500"));
    QVERIFY(results[1].error && results[1].error->startsWith("parse: "));
    QCOMPARE(storedGuide(), before);
}

void TestEpgImporter::windowAppliesAtImport()
{
    // The pairs enclose each limit: the past one lies between 5 and 6.5 hours after a programme's
    // end, the future one between 7 and 9 days ahead.
    server_->serveBytes("/w.xml", guide(programme("a", -7, -5, "Ended 5h ago") +
                                        programme("a", -8, -6.5, "Ended 6.5h ago") +
                                        programme("a", 24 * 9, 24 * 9 + 1, "In 9 days") +
                                        programme("a", 24 * 7, 24 * 7 + 1, "In 7 days")));
    // Programmes outside the window are left out of the count as well. The guide has no channel
    // elements, and the programmes are stored all the same.
    QCOMPARE(describe(import({server_->url("/w.xml")})), QStringList{"0ch/2p ok"});
    QCOMPARE(storedGuide(), (QStringList{"a,Ended 5h ago", "a,In 7 days"}));
}

void TestEpgImporter::programmesWithoutStop()
{
    // Each ends where the next of its channel starts; the last has no known end.
    const QByteArray body = guide(programme("a", 0, 1, "First") + programme("a", 1.5, 2, "Second") +
                                  programme("a", 3, 4, "Last"));
    QByteArray withoutStop;
    for (const QByteArray& line : body.split('\n')) {
        const qsizetype stop = line.indexOf(" stop=\"");
        // Cuts out the stop attribute: 7 is the length of ' stop="', so the search from there
        // finds the closing quote, and the rest of the line is kept.
        withoutStop += stop < 0 ? line : line.left(stop) + line.mid(line.indexOf('"', stop + 7) + 1);
        withoutStop += '\n';
    }
    server_->serveBytes("/nostop.xml", withoutStop);
    QCOMPARE(describe(import({server_->url("/nostop.xml")})), QStringList{"0ch/2p ok"});
    // The removed stops would have given 60 and 30 minutes. 90 for both shows that the ends come
    // from the next starts, 0 to 1.5 and 1.5 to 3 hours. "Last" has no follower and is not stored.
    QCOMPARE(queryRows(store_->writer(),
                       "SELECT title, (stop - start) / 60000 FROM epg_programmes ORDER BY start"),
             (QStringList{"First,90", "Second,90"}));
}

void TestEpgImporter::declaredEncodingIsRead_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("title"); // as the file holds it
    QTest::addColumn<QString>("stored");

    // The literal is split before the 5 because a hex escape takes every hex digit after it, and
    // "\xa35" would be read as one character.
    QTest::newRow("ISO-8859-1") << QByteArray("ISO-8859-1")
                                << QByteArray("Caf\xe9 \xa3"
                                              "5")
                                << "Café £5";
    QTest::newRow("windows-1255, in other capitals")
        << QByteArray("Windows-1255") << QByteArray("\xf9\xec\xe5\xed") << "שלום";
    QTest::newRow("UTF-8") << QByteArray("utf-8") << QByteArray("Caf\xc3\xa9") << "Café";
    // A file saying UTF-16 without its byte order mark is read as the UTF-8 it is.
    QTest::newRow("UTF-16 declared, UTF-8 written")
        << QByteArray("UTF-16") << QByteArray("Caf\xc3\xa9") << "Café";
    // An encoding name that nobody knows does not fail the guide; its bytes are read as UTF-8.
    QTest::newRow("unknown name") << QByteArray("x-no-such-set") << QByteArray("Caf\xc3\xa9") << "Café";
}

void TestEpgImporter::declaredEncodingIsRead()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, title);
    QFETCH(QString, stored);

    QByteArray body = guide(programme("a", 0, 1, "TITLE"));
    // The order is free of clashes: "UTF-8" stands only in the XML declaration, and the capitals
    // of TITLE do not match the title tags.
    body.replace("UTF-8", encoding).replace("TITLE", title);
    server_->serveBytes("/encoded.xml", gzipped(body));
    QCOMPARE(describe(import({server_->url("/encoded.xml")})), QStringList{"0ch/1p ok"});
    QCOMPARE(storedGuide(), QStringList{"a," + stored});
}

void TestEpgImporter::badGuides_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("result"); // "ok" or the start of the error

    const QByteArray good = guide(channel("a", "A") + programme("a", 0, 1, "T"));
    // 20000 elements are opened and none closed, to see that depth alone cannot bring the parser
    // down. The row asks only for zero counts and leaves the error's wording open.
    QByteArray nested = "<tv>";
    for (int i = 0; i < 20000; ++i) {
        nested += "<x>";
    }
    QTest::newRow("not XML") << QByteArray("Hello, this is a web page") << "0ch/0p parse: ";
    QTest::newRow("bad gzip") << QByteArray("\x1f\x8b\x08\x00garbage that is not deflate")
                              << "0ch/0p parse: ";
    // 40 bytes hold the gzip header and the beginning of the data, so unpacking starts well and
    // then runs out of input.
    QTest::newRow("truncated gzip") << gzipped(good).left(40) << "0ch/0p parse: Unexpected end of gzip data";
    // Byte 60 falls right after the tag <channel id="a">, so neither half is a guide by itself;
    // both members must be unpacked as one stream.
    QTest::newRow("two gzip members") << gzipped(good.left(60)) + gzipped(good.mid(60)) << "1ch/1p ok";
    QTest::newRow("declared UTF-16") << QByteArray(good).replace("UTF-8", "UTF-16") << "1ch/1p ok";
    // The byte E9 alone is not valid UTF-8, although the guide declares that encoding; the
    // programme must be kept nevertheless.
    QTest::newRow("Latin-1 bytes") << QByteArray(good).replace("<title>T", "<title>Caf\xe9") << "1ch/1p ok";
    QTest::newRow("deeply nested") << nested << "0ch/0p ";
    // A reference to a character XML forbids is repaired; what follows it is kept.
    QTest::newRow("a reference to NUL in a title")
        << guide(channel("a", "A") + programme("a", 0, 1, "T&#0;") + channel("b", "B")) << "2ch/1p ok";
    // Works on a copy of good, putting the DOCTYPE before the root element and the entity
    // reference at the start of the title.
    const auto withDoctype = [&](const QByteArray& doctype, const QByteArray& title) {
        return QByteArray(good).replace("<tv>", doctype + "<tv>").replace("<title>T", "<title>" + title);
    };
    // Expanded, a is 10 characters, b 100 and c 1000, so the limit of 100 characters in
    // badGuides() would catch it.
    QTest::newRow("internal entities")
        << withDoctype(
               "<!DOCTYPE tv [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
               "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>",
               "&c;")
        << "1ch/1p ok";
    QTest::newRow("external entity")
        << withDoctype("<!DOCTYPE tv [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>", "&e;") << "1ch/1p ok";
}

void TestEpgImporter::badGuides()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, result);
    server_->serveBytes("/bad.xml", body);
    const auto results = import({server_->url("/bad.xml")});
    // Compares the beginning only, as the text after "parse: " may come from the parser.
    QVERIFY2(describe(results[0]).startsWith(result), qPrintable(describe(results[0])));
    for (const QString& title : queryRows(store_->writer(), "SELECT title FROM epg_programmes")) {
        QVERIFY(!title.contains("root:")); // nothing is read from outside the guide
        QVERIFY(title.size() < 100);       // and nothing is expanded
    }
}

void TestEpgImporter::resultsJson()
{
    const QList<EpgUrlResult> results = {{"http://a/1.xml", 12, 3400, std::nullopt},
                                         {"http://b/2.xml.gz", 0, 0, QString("HTTP 404")}};
    for (const auto& result : results) {
        QCOMPARE(EpgUrlResult::fromJson(result.toJson()), std::optional(result));
    }
    // The error key is written even when there is no error, with null as its value.
    QCOMPARE(results[0].toJson().keys(), (QStringList{"channels", "error", "programmes", "url"}));
    QVERIFY(results[0].toJson().value("error").isNull());
    // A missing or null count is read as 0 and a missing error as none, while a url that is not a
    // string makes the whole object invalid, as the last check shows.
    QCOMPARE(EpgUrlResult::fromJson({{"url", "http://c/"}, {"programmes", QJsonValue::Null}}),
             std::optional(EpgUrlResult{"http://c/", 0, 0, std::nullopt}));
    QCOMPARE(EpgUrlResult::fromJson({{"url", 5}}), std::nullopt);
}

// A disk too small for the guide: the write fails part way through putting the programmes in the
// log. Rolled back, it must not leave the log holding the disk's last megabytes.
void TestEpgImporter::failedWriteLeavesTheLogEmpty()
{
    QByteArray content;
    for (int i = 0; i < 60000; ++i) {
        // 300 channels with 200 programmes each: i % 300 picks the channel and i / 300 the hour,
        // so i = 301 is channel1 from 23 to 22 hours ago, and the last hour starts 175 hours
        // ahead.
        const QString id = QStringLiteral("channel%1.test").arg(i % 300);
        if (i < 300) {
            content += channel(id, QStringLiteral("Channel %1").arg(i));
        }
        content +=
            programme(id, i / 300 - 24, i / 300 - 23, QStringLiteral("Programme %1 of the day").arg(i));
    }
    server_->serveBytes("/guide.xml.gz", gzipped(guide(content)));
    const QString wal = store_->path() + QStringLiteral("-wal");
    // Empties the log first, so that its size afterwards comes from this import alone.
    QVERIFY(truncateWriteAheadLog(store_->writer()));

    // Files can grow to 5 MB: the download and the staging tables fit, the programmes with their
    // indexes (7 MB) do not.
    constexpr rlim_t smallDisk = 5 << 20;
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Exceeding the limit raises SIGXFSZ, which ends the process by default; when it is ignored,
    // the write fails with an error that the importer can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    limited.rlim_cur = smallDisk;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString outcome;
    // The failure may come back as a result or as an exception; the test accepts either, as long
    // as the outcome does not end in "ok".
    try {
        outcome = describe(import({server_->url("/guide.xml.gz")})).join(QLatin1Char(' '));
    } catch (const std::exception& error) {
        outcome = QString::fromUtf8(error.what());
    }
    // Measured before storedGuide() uses the store again. A log file that does not exist also
    // counts as size 0.
    const qint64 walAfter = QFileInfo(wal).size();
    // Put back before the checks, since a failing check leaves the function at once and the limit
    // would then hold for the rest of the run.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY2(!outcome.endsWith(QLatin1String(" ok")), qPrintable(outcome));
    QCOMPARE(walAfter, 0);
    // Not even the channels may remain: the write is undone as a whole.
    QCOMPARE(storedGuide(), QStringList());
}

QTEST_GUILESS_MAIN(TestEpgImporter)
#include "tst_epg_importer.moc"
