/*
 * Tests the programme guide from its list of addresses to the programmes shown for a channel,
 * along with renaming and the clock. Settings are put in the store before the state object is
 * built, because it reads them at its start; changes made later go through a queued writer, so a
 * test waits for the writes before it reads the store again. Downloads come from an HTTP server
 * inside the test. Each test builds its own store, server and state where it needs them, so their
 * order does not matter.
 */
#include "app/app_state.h"
#include "app/channel_commands.h"
#include "event_timeout.h"
#include "guide_fixtures.h"
#include "http_test_server.h"
#include "store_writes.h"
#include "test_store.h"
#include "wait_for.h"

#include <QSignalSpy>
#include <QtTest>
#include <thread>

// Lets optional texts be columns of a test table, where null and the empty string are different
// cases.
Q_DECLARE_METATYPE(std::optional<QString>)

using namespace std::chrono_literals;

namespace {

// One guide channel "news.tv" named "News" with a programme on now and the next one.
QByteArray newsGuide()
{
    // %2 stands both for the end of "Morning" and the start of "Noon", so the two programmes meet
    // without a gap. The offsets -1, 1 and 2 put the present inside "Morning" and make "Noon" the
    // next one.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n"
               "<channel id=\"news.tv\"><display-name>News</display-name></channel>\n"
               "<programme start=\"%1\" stop=\"%2\" channel=\"news.tv\"><title>Morning</title></programme>\n"
               "<programme start=\"%2\" stop=\"%3\" channel=\"news.tv\"><title>Noon</title></programme>\n"
               "</tv>\n")
        .arg(xmltvTimeFromNow(-1), xmltvTimeFromNow(1), xmltvTimeFromNow(2))
        .toUtf8();
}

Source sourceAnnouncing(const std::optional<QString>& epgUrl)
{
    Source source;
    source.epgUrl = epgUrl;
    return source;
}

QString titleOf(const std::optional<Programme>& programme)
{
    // A missing programme gives "none", so a failed comparison prints a readable text.
    return programme ? programme->title : QStringLiteral("none");
}

QStringList describe(const QList<EpgUrlResult>& results)
{
    QStringList lines;
    for (const EpgUrlResult& r : results) {
        lines << QStringLiteral("%1 %2ch/%3p %4")
                     .arg(r.url)
                     .arg(r.channels)
                     .arg(r.programmes)
                     .arg(r.error.value_or("ok"));
    }
    return lines;
}

} // namespace

class TestGuideState : public QObject {
    Q_OBJECT

private slots:
    void playlistAddresses_data();
    void playlistAddresses();
    void allAddressesPutPlaylistsFirst();
    void userAddresses();
    void statusFromSettings_data();
    void statusFromSettings();
    void refreshWithoutAddressesChangesNothing();
    void refreshWithEveryAddressFailing();
    void refreshReadsTheGuideAndTheChoiceWins();
    void renameWithThePlaylistNameClears_data();
    void renameWithThePlaylistNameClears();
    void clockHoldsItsLatestTick();
};

void TestGuideState::playlistAddresses_data()
{
    // Each entry of the list is what one source announces, so a list of two entries means two
    // sources.
    QTest::addColumn<QList<std::optional<QString>>>("announced");
    QTest::addColumn<QStringList>("urls");

    QTest::newRow("two, comma and space")
        << QList<std::optional<QString>>{"http://a.test/g.xml, https://b.test/g.gz"}
        << QStringList{"http://a.test/g.xml", "https://b.test/g.gz"};
    QTest::newRow("ftp is no guide") << QList<std::optional<QString>>{"ftp://a.test/g.xml"} << QStringList();
    QTest::newRow("capital scheme") << QList<std::optional<QString>>{"HTTP://a.test/g.xml"} << QStringList();
    QTest::newRow("none announced") << QList<std::optional<QString>>{std::nullopt, ""} << QStringList();
    // The second source names a and then b, but b was already seen in the first, so the result is
    // b, a.
    QTest::newRow("repeats across sources, first wins")
        << QList<std::optional<QString>>{"http://b.test/g", "http://a.test/g,http://b.test/g"}
        << QStringList{"http://b.test/g", "http://a.test/g"};
}

void TestGuideState::playlistAddresses()
{
    QFETCH(QList<std::optional<QString>>, announced);
    QFETCH(QStringList, urls);

    QList<Source> sources;
    for (const std::optional<QString>& epgUrl : announced) {
        sources.append(sourceAnnouncing(epgUrl));
    }
    QCOMPARE(playlistEpgUrls(sources), urls);
}

void TestGuideState::allAddressesPutPlaylistsFirst()
{
    // The address present in both lists appears once, at its place among the playlist addresses.
    // The user's remaining address follows at the end.
    QCOMPARE(allEpgUrls({"http://p.test/1", "http://both.test/g"}, {"http://u.test/1", "http://both.test/g"}),
             (QStringList{"http://p.test/1", "http://both.test/g", "http://u.test/1"}));
}

void TestGuideState::userAddresses()
{
    TestStore store;
    // One address a line. The spaces around the addresses and the blank line between them must not
    // survive the reading.
    store.db().setSetting(QStringLiteral("epg_urls"),
                          QStringLiteral(" http://a.test/g \n\n http://b.test/g"));
    StoreWriter writer(store.path());
    EpgUrls urls(store.db(), writer);
    QCOMPARE(urls.urls(), (QStringList{"http://a.test/g", "http://b.test/g"}));

    QSignalSpy changed(&urls, &EpgUrls::urlsChanged);
    // Of these four calls only the first changes the list. The second is the same address once
    // trimmed, the third is blank, and the fourth removes an address that is not there, so a
    // single signal is expected.
    urls.add(QStringLiteral("  http://c.test/g  "));
    urls.add(QStringLiteral("http://c.test/g"));
    urls.add(QStringLiteral("   "));
    urls.remove(QStringLiteral("http://unknown.test/g"));
    QCOMPARE(changed.count(), 1);
    urls.remove(QStringLiteral("http://a.test/g"));
    QCOMPARE(changed.count(), 2);

    // The signals came at once, but the setting is written later by the writer, so the store may
    // be read only after this wait.
    waitForWrites(writer);
    QCOMPARE(store.db().getSetting(QStringLiteral("epg_urls")),
             QStringLiteral("http://b.test/g\nhttp://c.test/g"));
    // A new object reads the stored text back to the same list, so the format written is also the
    // one read.
    QCOMPARE(EpgUrls(store.db(), writer).urls(), (QStringList{"http://b.test/g", "http://c.test/g"}));
}

void TestGuideState::statusFromSettings_data()
{
    QTest::addColumn<std::optional<QString>>("refreshedAt");
    QTest::addColumn<std::optional<QString>>("results");
    QTest::addColumn<QDateTime>("expectedTime");
    QTest::addColumn<QStringList>("expectedResults");

    // The first entry has no "error" and so counts as a success; the second carries its failure
    // text.
    const QString good = QStringLiteral(
        "[{\"url\":\"http://a.test/g\",\"channels\":3,\"programmes\":40},"
        "{\"url\":\"http://b.test/g\",\"channels\":0,\"programmes\":0,\"error\":\"HTTP 404\"}]");
    // The time is stored as text, in milliseconds since the epoch.
    QTest::newRow("stored") << std::optional<QString>("1700000000000") << std::optional<QString>(good)
                            << QDateTime::fromMSecsSinceEpoch(1'700'000'000'000)
                            << QStringList{"http://a.test/g 3ch/40p ok", "http://b.test/g 0ch/0p HTTP 404"};
    QTest::newRow("never refreshed") << std::optional<QString>() << std::optional<QString>() << QDateTime()
                                     << QStringList();
    // Unreadable settings are treated like missing ones: the time is invalid and the results are
    // empty.
    QTest::newRow("not a number, not JSON") << std::optional<QString>("yesterday")
                                            << std::optional<QString>("[{") << QDateTime() << QStringList();
    QTest::newRow("an entry without address")
        << std::optional<QString>() << std::optional<QString>("[{\"channels\":1}]") << QDateTime()
        << QStringList();
}

void TestGuideState::statusFromSettings()
{
    QFETCH(std::optional<QString>, refreshedAt);
    QFETCH(std::optional<QString>, results);
    QFETCH(QDateTime, expectedTime);
    QFETCH(QStringList, expectedResults);

    TestStore store;
    store.db().setSetting(QStringLiteral("epg_refreshed_at"), refreshedAt);
    store.db().setSetting(QStringLiteral("epg_results"), results);
    // Built only after both settings are stored, since the status is expected at once, without a
    // refresh.
    AppState state(store.db(), store.path());
    const EpgController& controller = state.guide().epgController();
    QCOMPARE(controller.refreshedAt(), expectedTime);
    QCOMPARE(describe(controller.status().results), expectedResults);
    // Reading a stored status must not look like a running refresh.
    QVERIFY(!controller.loading());
}

void TestGuideState::refreshWithoutAddressesChangesNothing()
{
    TestStore store;
    AppState state(store.db(), store.path());
    QSignalSpy statusChanged(&state.guide().epgController(), &EpgController::statusChanged);
    QSignalSpy bumps(&state.dataVersion(), &DataVersion::changed);
    waitForTask(state.guide().epgController().refresh());
    // With nothing to fetch, refresh() must finish without announcing a status or a new data
    // version, which would make views reload for nothing.
    QCOMPARE(statusChanged.count(), 0);
    QCOMPARE(bumps.count(), 0);
}

void TestGuideState::refreshWithEveryAddressFailing()
{
    // No document is registered on this server, so the address below is answered with 404.
    HttpTestServer server;
    TestStore store;
    const QDateTime earlier = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    // An earlier success is stored first, so that the test can tell a time that was kept from one
    // that was never set.
    store.db().setSetting(QStringLiteral("epg_refreshed_at"), QString::number(earlier.toMSecsSinceEpoch()));
    AppState state(store.db(), store.path());
    state.guide().epgUrls().add(server.url("/missing.xml"));
    EpgController& controller = state.guide().epgController();

    // A second refresh while the first runs returns at once and starts nothing.
    QCoro::Task<> first = controller.refresh();
    // A QCoro task starts running when it is called, not when it is awaited, so the flag is
    // already set here.
    QVERIFY(controller.loading());
    waitForTask(controller.refresh());
    // The second call has finished, yet the flag stays set: it must not end the first refresh.
    QVERIFY(controller.loading());
    waitForTask(std::move(first));

    // One request for two calls proves that the second call did not download anything.
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(!controller.loading());
    // A refresh in which every address failed keeps the time of the last success, while the
    // results are replaced to show the failure.
    QCOMPARE(controller.refreshedAt(), earlier);
    QCOMPARE(describe(controller.status().results),
             QStringList{server.url("/missing.xml") + " 0ch/0p HTTP 404"});
    waitForWrites(state.writer());
    QCOMPARE(store.db().getSetting(QStringLiteral("epg_refreshed_at")),
             QString::number(earlier.toMSecsSinceEpoch()));
    // A setting that is not there becomes an empty text, so the check fails instead of reading a
    // missing value.
    QVERIFY(store.db()
                .getSetting(QStringLiteral("epg_results"))
                .value_or(QString())
                .contains(QStringLiteral("HTTP 404")));
}

void TestGuideState::refreshReadsTheGuideAndTheChoiceWins()
{
    HttpTestServer server;
    server.serveBytes(QStringLiteral("/guide.xml"), newsGuide());
    TestStore store;
    const qint64 source = store.addSource(QStringLiteral("Source"));
    // The guide names its channel "News", so the programmes expected below depend on the two names
    // being matched although they differ by "HD".
    store.addChannel(source, std::nullopt, QStringLiteral("News HD"));
    AppState state(store.db(), store.path());
    GuideState& guide = state.guide();
    guide.epgUrls().add(server.url("/guide.xml"));
    guide.epgUrls().add(server.url("/missing.xml"));

    QSignalSpy bumps(&state.dataVersion(), &DataVersion::changed);
    const QDateTime before = QDateTime::currentDateTime();
    waitForTask(guide.epgController().refresh());
    // One change of version for the whole refresh, not one for each address.
    QCOMPARE(bumps.count(), 1);
    // One address that works is enough to move the time forward, even though the other fails.
    QVERIFY(guide.epgController().refreshedAt() >= before);
    waitForWrites(state.writer());
    QCOMPARE(store.db().getSetting(QStringLiteral("epg_refreshed_at")),
             QString::number(guide.epgController().refreshedAt().toMSecsSinceEpoch()));
    // The failure is still kept under its own address beside the success.
    QCOMPARE(guide.epgController().status().resultFor(server.url("/missing.xml"))->error, "HTTP 404");

    // The guide's channels are loaded after the refresh has ended, so the test polls for them up
    // to a limit.
    QTRY_VERIFY_WITH_TIMEOUT(!guide.guideChannels().isEmpty(), eventTimeout);
    QCOMPARE(guide.guideChannels().first().epgId, QStringLiteral("news.tv"));
    // Reads the channel from the store on each call, so that the edits below work on its present
    // state and not on a copy from before.
    const auto channel = [&] { return store.db().channels(source, {}).first(); };
    QTRY_COMPARE_WITH_TIMEOUT(titleOf(guide.nowNextFor(channel()).first), QStringLiteral("Morning"),
                              eventTimeout);
    QCOMPARE(titleOf(guide.nowNextFor(channel()).second), QStringLiteral("Noon"));

    // The user's choice "no guide" wins over matching; none returns to matching.
    bumps.clear();
    QSignalSpy edited(&state, &AppState::channelEdited);
    // "-" is a stored choice and differs from std::nullopt, which removes the choice.
    setChannelEpg(state, channel(), QStringLiteral("-"));
    waitForWrites(state.writer());
    // One edit gives one change of version and one channelEdited signal.
    QCOMPARE(bumps.count(), 1);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(guide.nowNextFor(channel()), GuideState::ProgrammePair());

    setChannelEpg(state, channel(), std::nullopt);
    waitForWrites(state.writer());
    // No polling is needed here: the guide is already loaded, and only the choice for this channel
    // has changed.
    QCOMPARE(titleOf(guide.nowNextFor(channel()).first), QStringLiteral("Morning"));
}

void TestGuideState::renameWithThePlaylistNameClears_data()
{
    // The second rename, then the name and the original name expected after it. A null original
    // name means that the channel bears its playlist name again.
    QTest::addColumn<std::optional<QString>>("second");
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<QString>>("originalName");

    QTest::newRow("the playlist's name")
        << std::optional<QString>("News") << "News" << std::optional<QString>();
    // Spaces are trimmed before the comparison, so this counts as the playlist's own name.
    QTest::newRow("with spaces") << std::optional<QString>("  News ") << "News" << std::optional<QString>();
    QTest::newRow("none") << std::optional<QString>() << "News" << std::optional<QString>();
    QTest::newRow("another name") << std::optional<QString>("Late news") << "Late news"
                                  << std::optional<QString>("News");
}

void TestGuideState::renameWithThePlaylistNameClears()
{
    QFETCH(std::optional<QString>, second);
    QFETCH(QString, name);
    QFETCH(std::optional<QString>, originalName);

    TestStore store;
    const qint64 source = store.addSource(QStringLiteral("Source"));
    store.addChannel(source, std::nullopt, QStringLiteral("News"));
    AppState state(store.db(), store.path());
    const auto channel = [&] { return store.db().channels(source, {}).first(); };
    // The first rename gives the channel a name that the second can clear or replace.
    renameChannel(state, channel(), QStringLiteral("Morning news"));
    waitForWrites(state.writer());
    // While a name of the user's is in force, the playlist's name is kept here; the second rename
    // is compared with it.
    QCOMPARE(channel().originalName, QStringLiteral("News"));

    QSignalSpy bumps(&state.dataVersion(), &DataVersion::changed);
    renameChannel(state, channel(), second);
    waitForWrites(state.writer());
    // Clearing a name must announce a change just as setting one does, and only once.
    QCOMPARE(bumps.count(), 1);
    QCOMPARE(channel().name, name);
    QCOMPARE(channel().originalName, originalName);
}

void TestGuideState::clockHoldsItsLatestTick()
{
    // The interval is far longer than the sleeps of 5 ms, so the second sleep normally ends well
    // before another tick is due.
    Clock clock(200ms);
    QSignalSpy ticks(&clock, &Clock::nowChanged);
    // Before the first tick it tells the current time. The test sleeps without running the event
    // loop, so no tick comes in between, however long the sleep takes.
    const QDateTime before = clock.now();
    std::this_thread::sleep_for(5ms);
    QVERIFY(clock.now() > before);

    // Between ticks the time is the latest tick's, so every view shows the same instant.
    QVERIFY(ticks.wait(eventTimeout));
    // wait() runs the event loop until the tick arrives, so this value is the time of that tick.
    // The sleep after it blocks the loop, and the clock must give the very same value again.
    const QDateTime ticked = clock.now();
    std::this_thread::sleep_for(5ms);
    QCOMPARE(clock.now(), ticked);
}

QTEST_GUILESS_MAIN(TestGuideState)
#include "tst_guide_state.moc"
