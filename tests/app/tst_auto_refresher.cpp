/*
 * Checks when sources and the guide are refreshed automatically, judged mostly by the paths an
 * HttpTestServer was asked for. A test usually adds sources, calls start() to build the state and
 * its refresher, awaits run() for one pass and compares requestedPaths(). The refresher reads the
 * time from now_, so a test makes a failure older by moving now_ on instead of waiting. Its timers
 * do wait in real time; they are set to an hour except where a test is about them. The choice of
 * due sources is also checked alone, through AutoRefresher::due().
 */
#include "app/app_state.h"
#include "app/auto_refresh_interval.h"
#include "app/auto_refresher.h"
#include "event_timeout.h"
#include "http_test_server.h"
#include "playlist_fixtures.h"
#include "record_names.h"
#include "store_writes.h"
#include "test_store.h"
#include "wait_for.h"

#include <memory>
#include <QSignalSpy>
#include <QtTest>

Q_DECLARE_METATYPE(Source)
Q_DECLARE_METATYPE(std::optional<QString>)

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// Long enough for a pass on a loaded machine; only ever waited out when nothing is expected.
constexpr int quietWait = 500;

// One channel and no programmes: just enough of a guide to be fetched and read.
const QByteArray guide = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n"
                         "<channel id=\"news.tv\"><display-name>News</display-name></channel>\n"
                         "</tv>\n";

// A fixed moment in UTC, so that ages in hours are exact and no clock change falls between. 24
// hours earlier is 29 February 12:00.
const QDateTime dueNow(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);

// hoursAgo -1: never imported.
Source sourceOf(qint64 id, const QString& name, SourceType type, int hoursAgo)
{
    Source source;
    source.id = id;
    source.name = name;
    source.type = type;
    // For -1 the time stays unset, which is how a source that was never imported looks.
    if (hoursAgo >= 0) {
        source.lastRefreshedAt = dueNow.addSecs(-hoursAgo * 3600LL);
    }
    return source;
}

} // namespace

class TestAutoRefresher : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void interval_data();
    void interval();
    void setStoresDecimalText();
    void due_data();
    void due();
    void failingSourceDoesNotStopThePass();
    void importElsewhereIsNotRepeated_data();
    void importElsewhereIsNotRepeated();
    void intervalTurnedOffDuringPass();
    void intervalZeroRefreshesNothing();
    void positiveIntervalStartsPassSoon();
    void guideRefreshedWhenOld_data();
    void guideRefreshedWhenOld();
    void failedGuideWaitsAnHour();

private:
    // Timers that wait an hour unless shortened, so passes run when the test says; the time is now_.
    AutoRefreshTiming timing(milliseconds period = 1h, milliseconds firstDelay = 1h,
                             milliseconds soonDelay = 1h);
    // The state over the store as it is now, and its refresher.
    void start(AutoRefreshTiming refreshTiming);
    qint64 addSource(const QString& name, const QString& path);
    Source storedSource(qint64 id);
    QStringList requestedPaths() const;

    std::unique_ptr<TestStore> store_;
    std::unique_ptr<HttpTestServer> server_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<AutoRefresher> refresher_;
    QDateTime now_;
};

void TestAutoRefresher::init()
{
    // Runs before every test and every data row, so no request or setting carries over. Paths not
    // served here, such as /missing.m3u, stand for a failing address.
    store_ = std::make_unique<TestStore>();
    server_ = std::make_unique<HttpTestServer>();
    now_ = QDateTime::currentDateTime();
    for (const char* path : {"/a.m3u", "/b.m3u"}) {
        server_->serveBytes(QString::fromLatin1(path), twoChannelPlaylist);
    }
    server_->serveBytes("/guide.xml", guide);
}

void TestAutoRefresher::cleanup()
{
    // The reverse of the order of building: the refresher was built on the state, and the state on
    // the store's database, so each goes before what it uses.
    refresher_.reset();
    state_.reset();
    server_.reset();
    store_.reset();
}

AutoRefreshTiming TestAutoRefresher::timing(milliseconds period, milliseconds firstDelay,
                                            milliseconds soonDelay)
{
    // The lambda reads now_ at each call, so moving now_ also reaches a refresher that is already
    // built.
    return {period, firstDelay, soonDelay, [this] { return now_; }};
}

void TestAutoRefresher::start(AutoRefreshTiming refreshTiming)
{
    // To be called once per test: a second call would destroy the state while the earlier
    // refresher, built on it, still exists. Settings that should count from the start are stored
    // before this.
    state_ = std::make_unique<AppState>(store_->db(), store_->path());
    refresher_ = std::make_unique<AutoRefresher>(*state_, std::move(refreshTiming));
}

qint64 TestAutoRefresher::addSource(const QString& name, const QString& path)
{
    const qint64 id = store_->db().insertSource(server_->url(path), name, SourceType::url);
    // The row is written past the state, so an open state is told to read again. Before start()
    // there is none to tell.
    if (state_) {
        state_->dataVersion().bump();
    }
    return id;
}

Source TestAutoRefresher::storedSource(qint64 id)
{
    for (const Source& source : store_->db().sources()) {
        if (source.id == id) {
            return source;
        }
    }
    // An unknown id gives a default Source, without a refresh time.
    return {};
}

QStringList TestAutoRefresher::requestedPaths() const
{
    QStringList paths;
    for (const HttpTestServer::Request& request : server_->requests()) {
        // Repeats are kept and the order is the server's, so a path asked for twice shows up
        // twice.
        paths.append(request.path);
    }
    return paths;
}

void TestAutoRefresher::interval_data()
{
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<int>("expected");

    // 24 hours is the value for a missing setting and for text that is no number. "0" is a number
    // and stays 0, which means off.
    QTest::newRow("missing") << std::optional<QString>() << 24;
    QTest::newRow("six") << std::optional(QStringLiteral("6")) << 6;
    QTest::newRow("zero turns it off") << std::optional(QStringLiteral("0")) << 0;
    QTest::newRow("not a number") << std::optional(QStringLiteral("daily")) << 24;
    QTest::newRow("empty") << std::optional(QStringLiteral("")) << 24;
}

void TestAutoRefresher::interval()
{
    QFETCH(std::optional<QString>, stored);
    QFETCH(int, expected);

    store_->db().setSetting("auto_refresh_hours", stored);

    StoreWriter writer(store_->path());
    QCOMPARE(AutoRefreshInterval(store_->db(), writer).hours(), expected);
}

void TestAutoRefresher::setStoresDecimalText()
{
    StoreWriter writer(store_->path());
    AutoRefreshInterval interval(store_->db(), writer);
    QSignalSpy changed(&interval, &AutoRefreshInterval::hoursChanged);

    interval.set(48);

    // The new value and its signal are there at once; the store follows when the write has landed.
    QCOMPARE(interval.hours(), 48);
    QCOMPARE(changed.count(), 1);
    waitForWrites(writer);
    QCOMPARE(store_->db().getSetting("auto_refresh_hours"), std::optional(QStringLiteral("48")));
    // A second object has only the stored text "48" to go by, so this shows that it reads back as
    // 48.
    QCOMPARE(AutoRefreshInterval(store_->db(), writer).hours(), 48);
}

void TestAutoRefresher::due_data()
{
    QTest::addColumn<QList<Source>>("sources");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("failedMinutesAgo"); // source 1's last failed refresh; -1 none
    QTest::addColumn<QStringList>("expected");

    const auto url = SourceType::url;
    QTest::newRow("refreshed 23 h ago, interval 24 h: not due")
        << QList{sourceOf(1, "A", url, 23)} << 24 << -1 << QStringList();
    // The limit counts as reached: 24 hours of age is due at an interval of 24, and 23 in the row
    // above is not.
    QTest::newRow("refreshed 24 h ago: due")
        << QList{sourceOf(1, "A", url, 24)} << 24 << -1 << QStringList{"A"};
    QTest::newRow("files never, however old; a folder like an address")
        << QList{sourceOf(1, "File", SourceType::file, -1),
                 sourceOf(2, "Old file", SourceType::file, 24 * 365),
                 sourceOf(3, "Folder", SourceType::folder, 24 * 7)}
        << 24 << -1 << QStringList{"Folder"};
    // New 1 and New 2 have no time and keep their order in the list. Then age decides: Week with
    // 168 hours comes before Day with 25.
    QTest::newRow("never imported first in their order, then the oldest")
        << QList{sourceOf(1, "Day", url, 25), sourceOf(2, "New 1", url, -1), sourceOf(3, "Week", url, 24 * 7),
                 sourceOf(4, "New 2", url, -1)}
        << 24 << -1 << QStringList{"New 1", "New 2", "Week", "Day"};
    // The failure belongs to source 1 alone, so B is still due although A, a week old, is held
    // back.
    QTest::newRow("failed 30 min ago: not due")
        << QList{sourceOf(1, "A", url, 24 * 7), sourceOf(2, "B", url, -1)} << 24 << 30 << QStringList{"B"};
    // After exactly 60 minutes the wait is over. B still leads because it was never imported.
    QTest::newRow("failed 60 min ago: due again")
        << QList{sourceOf(1, "A", url, 24 * 7), sourceOf(2, "B", url, -1)} << 24 << 60
        << QStringList{"B", "A"};
    QTest::newRow("interval 0: nothing")
        << QList{sourceOf(1, "A", url, -1), sourceOf(2, "B", url, 24 * 7)} << 0 << -1 << QStringList();
}

void TestAutoRefresher::due()
{
    QFETCH(QList<Source>, sources);
    QFETCH(int, hours);
    QFETCH(int, failedMinutesAgo);
    QFETCH(QStringList, expected);

    QHash<qint64, QDateTime> failures;
    if (failedMinutesAgo >= 0) {
        // Keyed by source id: 1 is the first source in each row's list.
        failures.insert(1, dueNow.addSecs(-failedMinutesAgo * 60LL));
    }

    QCOMPARE(names(AutoRefresher::due(sources, hours, dueNow, failures)), expected);
}

void TestAutoRefresher::failingSourceDoesNotStopThePass()
{
    const qint64 broken = addSource("Broken", "/missing.m3u");
    const qint64 good = addSource("Good", "/a.m3u");
    start(timing());

    waitForTask(refresher_->run());

    // Neither source was ever imported, so they are taken in the order added. Broken comes first,
    // and the request for /a.m3u shows that the pass went on after the failure.
    QCOMPARE(requestedPaths(), QStringList({"/missing.m3u", "/a.m3u"}));
    QVERIFY(storedSource(good).lastRefreshedAt.has_value());
    QCOMPARE(storedSource(good).channelCount, 2);
    QVERIFY(!storedSource(broken).lastRefreshedAt.has_value());
    QVERIFY(!refresher_->running());

    // The failure is remembered for an hour; the good source is fresh.
    waitForTask(refresher_->run());
    QCOMPARE(requestedPaths(), QStringList({"/missing.m3u", "/a.m3u"}));

    // 61 minutes are past the hour's wait after a failure but far below the 24-hour interval that
    // holds with nothing stored, so only Broken is asked again.
    now_ = now_.addSecs(61 * 60);
    waitForTask(refresher_->run());
    QCOMPARE(requestedPaths(), QStringList({"/missing.m3u", "/a.m3u", "/missing.m3u"}));
}

void TestAutoRefresher::importElsewhereIsNotRepeated_data()
{
    QTest::addColumn<bool>("tick"); // a second pass; otherwise the user refreshes the second source
    QTest::addColumn<int>("firstDelay");
    QTest::addColumn<int>("secondDelay");

    // The second source must answer before the first for a second pass to reach it first, and after
    // it for the user's import to be running when the pass reaches it.
    QTest::newRow("tick during a pass: dropped") << true << 300 << 0;
    // The pass is done with First after about 100 ms. The user's import of Second, started at the
    // outset, is answered after about 600 ms and so is still running when the pass gets there.
    QTest::newRow("user refresh under way: skipped") << false << 100 << 600;
}

void TestAutoRefresher::importElsewhereIsNotRepeated()
{
    QFETCH(bool, tick);
    QFETCH(int, firstDelay);
    QFETCH(int, secondDelay);

    server_->serve("/first.m3u", {.body = twoChannelPlaylist, .delay = milliseconds(firstDelay)});
    server_->serve("/second.m3u", {.body = twoChannelPlaylist, .delay = milliseconds(secondDelay)});
    addSource("First", "/first.m3u");
    const qint64 second = addSource("Second", "/second.m3u");
    start(timing());

    // The task is not awaited yet: it runs up to its first wait, which is why running() is already
    // true on the next line.
    QCoro::Task<> pass = refresher_->run();
    QVERIFY(refresher_->running());
    if (tick) {
        // This second pass ends while the first is still waiting for its 300 ms answer. running()
        // must stay true afterwards, as the dropped pass may not clear what the first one set.
        waitForTask(refresher_->run());
        QVERIFY(refresher_->running());
        waitForTask(std::move(pass));
    } else {
        // Started while the pass is busy with First, and kept in a variable so that its end can be
        // awaited after the pass.
        QCoro::Task<ImportResult> userRefresh = state_->sourceActions().refresh(second);
        waitForTask(std::move(pass));
        waitForTask(std::move(userRefresh));
    }

    // The two imports may reach the server in either order.
    QStringList paths = requestedPaths();
    paths.sort();
    // One request for each path: a second import of Second would add its path again.
    QCOMPARE(paths, QStringList({"/first.m3u", "/second.m3u"}));
    QVERIFY(storedSource(second).lastRefreshedAt.has_value());
    QVERIFY(!refresher_->running());
}

void TestAutoRefresher::intervalTurnedOffDuringPass()
{
    const qint64 first = addSource("First", "/a.m3u");
    const qint64 second = addSource("Second", "/b.m3u");
    start(timing());
    QSignalSpy refreshed(&state_->sourceActions(), &SourceActions::refreshed);

    QCoro::Task<> pass = refresher_->run();
    // The pass is already importing First. For Second to be left alone, the interval has to be
    // looked at again between two sources and not just at the start.
    state_->autoRefreshInterval().set(0);
    waitForTask(std::move(pass));

    // The import under way ends as usual.
    QCOMPARE(requestedPaths(), QStringList({"/a.m3u"}));
    QCOMPARE(refreshed.count(), 1);
    QVERIFY(storedSource(first).lastRefreshedAt.has_value());
    QVERIFY(!storedSource(second).lastRefreshedAt.has_value());
}

void TestAutoRefresher::intervalZeroRefreshesNothing()
{
    store_->db().setSetting("auto_refresh_hours", QStringLiteral("0"));
    addSource("A", "/a.m3u");
    // With ticks every 50 ms, about ten fall into the 500 ms of quietWait, so silence means that
    // they were turned away and not that none came.
    start(timing(50ms, 50ms));
    state_->guide().epgUrls().add(server_->url("/guide.xml"));

    QTest::qWait(quietWait);
    QVERIFY(requestedPaths().isEmpty());

    // The same ticks refresh both once the interval allows it.
    state_->autoRefreshInterval().set(6);
    // Sources come before the guide within a pass. Later ticks find both fresh and must add
    // nothing to this list.
    QTRY_COMPARE_WITH_TIMEOUT(requestedPaths(), QStringList({"/a.m3u", "/guide.xml"}), eventTimeout);
    // Lets the pass end before cleanup() takes the state and the server away.
    QTRY_VERIFY_WITH_TIMEOUT(!refresher_->running(), eventTimeout);
}

void TestAutoRefresher::positiveIntervalStartsPassSoon()
{
    store_->db().setSetting("auto_refresh_hours", QStringLiteral("0"));
    const qint64 id = addSource("A", "/a.m3u");
    // The period and the first delay stay at an hour, so within the test a pass can come only from
    // the 100 ms delay that follows a change of the interval.
    start(timing(1h, 1h, 100ms));
    QSignalSpy refreshed(&state_->sourceActions(), &SourceActions::refreshed);

    state_->autoRefreshInterval().set(6);
    // Setting the interval schedules the pass and does not start it inside the call.
    QVERIFY(!refresher_->running());
    QCOMPARE(refreshed.count(), 0);

    QVERIFY(refreshed.wait(eventTimeout));
    QCOMPARE(refreshed.at(0).at(0).value<qint64>(), id);
}

void TestAutoRefresher::guideRefreshedWhenOld_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("hoursAgo"); // the last guide refresh; -1 never
    QTest::addColumn<bool>("expected");

    // The limit for the guide is the shorter of the interval and 24 hours: at 48 hours a guide of
    // 24 is refreshed and one of 23 left, while at 6 hours the line runs between 6 and 5.
    QTest::newRow("interval 48 h, guide 24 h old: refreshed") << 48 << 24 << true;
    QTest::newRow("interval 48 h, guide 23 h old: left") << 48 << 23 << false;
    QTest::newRow("interval 6 h, guide 6 h old: refreshed") << 6 << 6 << true;
    QTest::newRow("interval 6 h, guide 5 h old: left") << 6 << 5 << false;
    QTest::newRow("never refreshed") << 48 << -1 << true;
}

void TestAutoRefresher::guideRefreshedWhenOld()
{
    QFETCH(int, hours);
    QFETCH(int, hoursAgo);
    QFETCH(bool, expected);

    store_->db().setSetting("auto_refresh_hours", QString::number(hours));
    std::optional<QDateTime> last;
    if (hoursAgo >= 0) {
        last = now_.addSecs(-hoursAgo * 3600LL);
        // Stored as decimal text in milliseconds since the epoch, the precision of now_, so a time
        // left alone reads back equal to last.
        store_->db().setSetting("epg_refreshed_at", QString::number(last->toMSecsSinceEpoch()));
    }
    start(timing());
    state_->guide().epgUrls().add(server_->url("/guide.xml"));

    waitForTask(refresher_->run());

    // There are no sources here, so the guide's address is the only one a pass could ask for.
    QCOMPARE(requestedPaths(), expected ? QStringList({"/guide.xml"}) : QStringList());
    const std::optional<QDateTime> after = state_->guide().epgController().status().refreshedAt;
    QVERIFY(after.has_value());
    // A guide left alone keeps the stored time, and a refreshed one gets another. For "never" last
    // is empty, so any time differs from it.
    QCOMPARE(after != last, expected);
}

void TestAutoRefresher::failedGuideWaitsAnHour()
{
    start(timing());
    state_->guide().epgUrls().add(server_->url("/missing.xml"));

    waitForTask(refresher_->run());
    QCOMPARE(requestedPaths(), QStringList({"/missing.xml"}));

    // 59 minutes after the failure the guide still waits. The 2 minutes added below make 61, and
    // the address is asked for again.
    now_ = now_.addSecs(59 * 60);
    waitForTask(refresher_->run());
    QCOMPARE(requestedPaths(), QStringList({"/missing.xml"}));

    now_ = now_.addSecs(2 * 60);
    waitForTask(refresher_->run());
    QCOMPARE(requestedPaths(), QStringList({"/missing.xml", "/missing.xml"}));
}

QTEST_GUILESS_MAIN(TestAutoRefresher)
#include "tst_auto_refresher.moc"
