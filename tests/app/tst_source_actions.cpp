/*
 * Runs the source operations (add, bulk add, update, refresh, remove) against a temporary store
 * and an in-process HTTP server, then checks what they leave behind. init() builds a new store, an
 * AppState on top of it and a server for each test and data row, and cleanup() takes them down in
 * reverse. The operations are coroutines: outcomeOf() waits for one and turns its result or its
 * exception into a line of text, so one comparison covers success and failure. The tests then
 * compare the lists in memory, the rows in the store, the active source, the running set and the
 * requests the server saw.
 */
#include "app/app_state.h"
#include "app/source_actions.h"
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

// Needed for update_data(), whose columns hold this type; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

using namespace std::chrono_literals;

namespace {

QString describe(const ImportResult& result)
{
    // Tests compare this text literally, so a single channel reads "1 channels".
    return QStringLiteral("%1 channels, %2 skipped").arg(result.channels).arg(result.skipped);
}

// An update that fetches nothing ends without a result, which reads "none" here.
QString describe(const std::optional<ImportResult>& result)
{
    return result ? describe(*result) : QStringLiteral("none");
}

// How an operation ended, with the kind of error it failed with.
template <typename T>
QString outcomeOf(QCoro::Task<T> task)
{
    // T picks the describe() overload. Handlers are tried in order, so an ImportException gets its
    // own prefix; an exception of a type not named here passes on to the test.
    try {
        return describe(waitForTask(std::move(task)));
    } catch (const ImportException& failure) {
        return QStringLiteral("import error: ") + failure.message();
    } catch (const AppError& failure) {
        return QStringLiteral("error: ") + failure.message();
    }
}

// "/a.m3u" is the entry named "a".
SourceEntry entryFor(const HttpTestServer& server, const QString& path)
{
    // mid(1) drops the leading slash and section() keeps what stands before the first dot, so
    // "/missing.m3u" gives "missing". The test of addAll() relies on this to rebuild the failed
    // entries from their names.
    return {path.mid(1).section(QLatin1Char('.'), 0, 0), server.url(path)};
}

} // namespace

class TestSourceActions : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addFailureKeepsNothing();
    void addImports_data();
    void addImports();
    void addAll_data();
    void addAll();
    void update_data();
    void update();
    void refreshTracksTheRunningSet_data();
    void refreshTracksTheRunningSet();
    void refreshOfDeletedSourceChangesNothing();
    void removeTakesTheResumePointsOfItsAddresses();

private:
    // A source stored without an import, as the sources screen would list it.
    qint64 storeSource(const QString& name, const QString& path,
                       const std::optional<QString>& userAgent = std::nullopt);
    // Reads the store anew on each call, so a test sees the values as they are now.
    Source storedSource(qint64 id);
    // The active source by name: "all" for all sources, "none" for none.
    QString activeName();

    // AppState works on this store's database, so the store has to be made first and go last.
    std::unique_ptr<TestStore> store_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<HttpTestServer> server_;
    // Borrowed from state_ and valid only while state_ lives.
    SourceActions* actions_ = nullptr;
};

void TestSourceActions::init()
{
    store_ = std::make_unique<TestStore>();
    state_ = std::make_unique<AppState>(store_->db(), store_->path());
    server_ = std::make_unique<HttpTestServer>();
    actions_ = &state_->sourceActions();
    // Only these paths are served from the start. The tests count on "/missing.m3u" being answered
    // with HTTP 404, so it must not be added here.
    for (const char* path : {"/list.m3u", "/a.m3u", "/b.m3u", "/c.m3u"}) {
        server_->serveBytes(QString::fromLatin1(path), twoChannelPlaylist);
    }
}

void TestSourceActions::cleanup()
{
    // Cleared first, as the object it points to goes with state_ below.
    actions_ = nullptr;
    server_.reset();
    state_.reset();
    store_.reset();
}

qint64 TestSourceActions::storeSource(const QString& name, const QString& path,
                                      const std::optional<QString>& userAgent)
{
    // Writes the row directly, so no request reaches the server and request counts in the tests
    // start at zero.
    const qint64 id = store_->db().insertSource(server_->url(path), name, SourceType::url, userAgent);
    // The insert went past AppState, so the version is raised by hand to have its lists read the
    // store again. Tests that count versions take their starting value after this.
    state_->dataVersion().bump();
    return id;
}

Source TestSourceActions::storedSource(qint64 id)
{
    for (const Source& source : store_->db().sources()) {
        if (source.id == id) {
            return source;
        }
    }
    // An unknown id gives a default Source instead of a failure, so a comparison with the expected
    // fields is what reports it.
    return {};
}

QString TestSourceActions::activeName()
{
    // No id means nothing is selected, while id 0 means all sources; the two must not be mixed up.
    const std::optional<qint64> id = state_->activeSource().id();
    if (!id) {
        return QStringLiteral("none");
    }
    return *id == 0 ? QStringLiteral("all") : storedSource(*id).name;
}

void TestSourceActions::addFailureKeepsNothing()
{
    storeSource(QStringLiteral("First"), QStringLiteral("/a.m3u"));
    const qint64 second = storeSource(QStringLiteral("Second"), QStringLiteral("/b.m3u"));
    // The second source is selected so that falling back to the first one after the failure would
    // show.
    state_->activeSource().select(second);
    // Made after the setup, so it counts only the signals of the add below.
    QSignalSpy runningChanged(actions_, &SourceActions::runningChanged);

    // The address holds a password: once the source is gone, so is the password from every file.
    QUrl address(server_->url("/missing.m3u"));
    address.setUserInfo(QStringLiteral("me:Pa55wordInAddress"));
    QCOMPARE(outcomeOf(actions_->add(address.toString(), "New", SourceType::url)),
             QStringLiteral("import error: HTTP 404"));
    // SQLite in write-ahead mode keeps recent pages in "-wal" beside the main file, so deleting
    // the row is not enough: the text could linger in any of these files.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile file(store_->path() + suffix);
        // A side file may be absent. It is then left unopened, readAll() returns nothing and the
        // next check passes.
        QVERIFY(!file.exists() || file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains("Pa55wordInAddress"), qPrintable(file.fileName()));
    }

    QCOMPARE(names(state_->sources().sources()), QStringList({"First", "Second"}));
    QCOMPARE(names(store_->db().sources()), QStringList({"First", "Second"}));
    QCOMPARE(state_->activeSource().id(), second);
    // The selection is stored as decimal text, and the failed add must leave that unchanged too,
    // not only the id in memory.
    QCOMPARE(store_->db().getSetting("active_source"), std::optional(QString::number(second)));
    // One signal as the import joins the running set and one as it leaves, which has to happen on
    // failure as well.
    QCOMPARE(runningChanged.count(), 2);
    QVERIFY(actions_->running().isEmpty());
}

void TestSourceActions::addImports_data()
{
    QTest::addColumn<bool>("activate");
    QTest::addColumn<QString>("expectedActive");
    QTest::addColumn<QStringList>("expectedChannels");

    // "One" and "Two" come from the served playlist, "Old" is the channel stored by hand for the
    // first source, so the channel names tell which source is listed.
    QTest::newRow("activated: the new source is listed") << true << "New" << QStringList({"One", "Two"});
    QTest::newRow("not activated: the previous one stays") << false << "First" << QStringList({"Old"});
}

void TestSourceActions::addImports()
{
    QFETCH(bool, activate);
    QFETCH(QString, expectedActive);
    QFETCH(QStringList, expectedChannels);

    const qint64 first = storeSource(QStringLiteral("First"), QStringLiteral("/a.m3u"));
    store_->addChannel(first, std::nullopt, QStringLiteral("Old"));
    state_->activeSource().select(first);

    QCOMPARE(outcomeOf(actions_->add(server_->url("/list.m3u"), "New", SourceType::url, "Agent/1",
                                     std::nullopt, activate)),
             QStringLiteral("2 channels, 0 skipped"));

    QCOMPARE(names(state_->sources().sources()), QStringList({"First", "New"}));
    // The agent passed to add() must already be used for the first fetch, not just stored for
    // later ones.
    QCOMPARE(server_->lastRequest().header("User-Agent"), QByteArray("Agent/1"));
    QCOMPARE(activeName(), expectedActive);
    // The channel list may still be loading when add() ends, so this comparison is repeated until
    // it holds or the timeout passes.
    QTRY_COMPARE_WITH_TIMEOUT(names(store_->db().channelsByIds(state_->channelList().ids())),
                              expectedChannels, eventTimeout);
}

void TestSourceActions::addAll_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("cancelAt"); // the index whose import is cancelled as it starts; -1 never
    QTest::addColumn<QStringList>("expectedSources");
    QTest::addColumn<QStringList>("expectedFailed");
    QTest::addColumn<QString>("expectedActive");

    // A failing entry does not stop the run: the third is still imported. Two sources are left
    // here and all are shown, while the rows that leave one source end with that source active.
    QTest::newRow("three, the second failing: all sources active")
        << QStringList({"/a.m3u", "/missing.m3u", "/c.m3u"}) << -1 << QStringList({"a", "c"})
        << QStringList({"missing"}) << "all";
    QTest::newRow("one into an empty store: it becomes active")
        << QStringList({"/a.m3u"}) << -1 << QStringList({"a"}) << QStringList() << "a";
    // The cancelled entry counts neither as added nor as failed, and "/c.m3u" is never started.
    QTest::newRow("cancelled during the second: it goes, the others untouched")
        << QStringList({"/a.m3u", "/b.m3u", "/c.m3u"}) << 1 << QStringList({"a"}) << QStringList() << "a";
}

void TestSourceActions::addAll()
{
    QFETCH(QStringList, paths);
    QFETCH(int, cancelAt);
    QFETCH(QStringList, expectedSources);
    QFETCH(QStringList, expectedFailed);
    QFETCH(QString, expectedActive);

    QList<SourceEntry> entries;
    for (const QString& path : paths) {
        entries.append(entryFor(*server_, path));
    }
    // Shared between the test and the running operation, so that the callback can cancel from
    // inside it.
    auto cancel = std::make_shared<CancelToken>();
    QList<qsizetype> progress;
    const BulkAddResult result =
        waitForTask(actions_->addAll(entries, cancel, [&](qsizetype index, const SourceEntry& entry) {
            // On a mismatch QCOMPARE returns from this lambda only, not from the test. The index
            // is then not appended, and the comparison of progress fails as well.
            QCOMPARE(entry, entries.at(index));
            progress.append(index);
            if (index == cancelAt) {
                cancel->cancel();
            }
        }));

    // Progress is reported for each entry that is started. With cancelAt 1 that is 1 + 1 = 2
    // entries, indexes 0 and 1; with -1 it is all of them, the failing one included.
    const qsizetype tried = cancelAt < 0 ? entries.size() : cancelAt + 1;
    QList<qsizetype> expectedProgress;
    for (qsizetype index = 0; index < tried; ++index) {
        expectedProgress.append(index);
    }
    QCOMPARE(progress, expectedProgress);

    QList<BulkAddResult::Failure> failures;
    for (const QString& name : expectedFailed) {
        // Goes back from name to entry: "missing" becomes "/missing.m3u" and so the same name and
        // address as in the input.
        failures.append({entryFor(*server_, QLatin1Char('/') + name + QStringLiteral(".m3u")), "HTTP 404"});
    }
    QCOMPARE(result.failed, failures);
    QCOMPARE(result.added, expectedSources.size());
    // Each served playlist holds two channels, so "a" and "c" make 4.
    QCOMPARE(result.channels, 2 * expectedSources.size());
    // Also shows that no row remains of an entry that failed or was cancelled.
    QCOMPARE(names(store_->db().sources()), expectedSources);
    QCOMPARE(activeName(), expectedActive);
    QVERIFY(actions_->running().isEmpty());
}

void TestSourceActions::update_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<std::optional<QString>>("userAgent");
    QTest::addColumn<std::optional<QString>>("referer");
    QTest::addColumn<QString>("expected");

    const std::optional<QString> agent = QStringLiteral("Agent/1");
    const std::optional<QString> none;
    // Address, agent and referer equal the stored ones, so a new name alone must not cause a
    // download.
    QTest::newRow("name only: nothing fetched") << "New"
                                                << "/list.m3u" << agent << none << "none";
    QTest::newRow("user agent cleared: fetched again")
        << "Old"
        << "/list.m3u" << none << none << "2 channels, 0 skipped";
    // An optional that holds a string differs from one that holds none, whatever the string is,
    // and that difference alone has to cause a fetch.
    QTest::newRow("referer from none to empty: fetched again")
        << "Old"
        << "/list.m3u" << agent << std::optional(QStringLiteral("")) << "2 channels, 0 skipped";
    // The failed fetch does not roll the edit back: the test below still expects the new name and
    // address in the store.
    QTest::newRow("new address failing: stored all the same")
        << "New"
        << "/missing.m3u" << agent << none << "import error: HTTP 404";
}

void TestSourceActions::update()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(std::optional<QString>, userAgent);
    QFETCH(std::optional<QString>, referer);
    QFETCH(QString, expected);

    // The state each row starts from: name "Old", agent "Agent/1" and no referer.
    const qint64 id =
        storeSource(QStringLiteral("Old"), QStringLiteral("/list.m3u"), QStringLiteral("Agent/1"));

    // The task is kept rather than awaited at once, so the list can be checked while the operation
    // may still be running.
    QCoro::Task<std::optional<ImportResult>> task =
        actions_->update(storedSource(id), server_->url(path), name, referer, userAgent);
    // The new values are listed before any fetch ends.
    QTRY_COMPARE_WITH_TIMEOUT(names(state_->sources().sources()), QStringList({name}), eventTimeout);
    // outcomeOf() takes the task by value and a QCoro task can only be moved.
    QCOMPARE(outcomeOf(std::move(task)), expected);

    // storeSource() fetched nothing, so each request counted here was made by the update.
    QCOMPARE(server_->requests().size(), expected == "none" ? 0 : 1);
    const Source stored = storedSource(id);
    QCOMPARE(stored.location, server_->url(path));
    QCOMPARE(stored.userAgent, userAgent);
    QCOMPARE(stored.referer, referer);
}

void TestSourceActions::refreshTracksTheRunningSet_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected");

    QTest::newRow("import succeeds") << 200 << "2 channels, 0 skipped";
    QTest::newRow("import fails") << 404 << "import error: HTTP 404";
}

void TestSourceActions::refreshTracksTheRunningSet()
{
    QFETCH(int, status);
    QFETCH(QString, expected);

    // The delay holds the reply back, so the import is still under way when the request handler
    // looks at the running set.
    server_->serve("/slow.m3u", {.status = status, .body = twoChannelPlaylist, .delay = 100ms});
    const qint64 id = storeSource(QStringLiteral("Slow"), QStringLiteral("/slow.m3u"));
    // Taken after storeSource(), whose own bump must not count towards the difference checked
    // below.
    const int versionBefore = state_->dataVersion().value();
    QSignalSpy runningChanged(actions_, &SourceActions::runningChanged);

    QSet<qint64> runningWhileServed;
    QList<qint64> refreshedIds;
    QSet<qint64> runningWhenRefreshed;
    // Stays -1 if the signal never comes, which then fails the version check.
    int versionWhenRefreshed = -1;
    // Context for both connections. The server and the actions outlive this function, so the
    // lambdas must be cut off before the locals they refer to are gone; declared last of these,
    // scope is destroyed first.
    QObject scope;
    connect(server_.get(), &HttpTestServer::requestReceived, &scope,
            [&] { runningWhileServed = actions_->running(); });
    connect(actions_, &SourceActions::refreshed, &scope, [&](qint64 sourceId) {
        refreshedIds.append(sourceId);
        runningWhenRefreshed = actions_->running();
        versionWhenRefreshed = state_->dataVersion().value();
    });

    QCOMPARE(outcomeOf(actions_->refresh(id)), expected);

    QCOMPARE(runningWhileServed, QSet<qint64>({id}));
    // The playing channel is re-linked only once the import has ended and the lists were read again.
    QCOMPARE(refreshedIds, QList<qint64>({id}));
    QVERIFY(runningWhenRefreshed.isEmpty());
    // Holds for the failing row too: an import that ends in an error also raises the version,
    // exactly once before the signal.
    QCOMPARE(versionWhenRefreshed, versionBefore + 1);
    QCOMPARE(runningChanged.count(), 2);
    QVERIFY(actions_->running().isEmpty());
}

void TestSourceActions::refreshOfDeletedSourceChangesNothing()
{
    const qint64 id = storeSource(QStringLiteral("Gone"), QStringLiteral("/list.m3u"));
    // The returned task is dropped; a QCoro coroutine runs on without it, so the next line waits
    // for the list to become empty.
    actions_->remove(id);
    QTRY_VERIFY_WITH_TIMEOUT(state_->sources().sources().isEmpty(), eventTimeout);
    // The version and both spies start after the removal, so what it changed and signalled is left
    // out of the checks.
    const int versionBefore = state_->dataVersion().value();
    QSignalSpy runningChanged(actions_, &SourceActions::runningChanged);
    QSignalSpy refreshed(actions_, &SourceActions::refreshed);

    const QString outcome = outcomeOf(actions_->refresh(id));

    // The prefix is that of an AppError, not of an import failure: the missing row is noticed
    // before an import starts, hence no request and no change of the running set.
    QVERIFY2(outcome.startsWith("error: "), qPrintable(outcome));
    QCOMPARE(runningChanged.count(), 0);
    QCOMPARE(refreshed.count(), 0);
    QCOMPARE(state_->dataVersion().value(), versionBefore);
    QVERIFY(server_->requests().isEmpty());
}

// A film was played for a while, so its address, password and all, is a resume point. Once its
// source is gone the password is in no file of the store; the resume point of an address another
// source lists as well stays.
void TestSourceActions::removeTakesTheResumePointsOfItsAddresses()
{
    const QByteArray own = "http://films.test/film.mp4?password=PositionSecret";
    const QByteArray shared = "http://films.test/shared.mp4?password=SharedSecret";
    // Two channels, the second with an address that the other playlist also lists.
    server_->serveBytes("/films.m3u",
                        "#EXTM3U\n#EXTINF:-1,Film\n" + own + "\n#EXTINF:-1,Shared\n" + shared + "\n");
    server_->serveBytes("/other.m3u", "#EXTM3U\n#EXTINF:-1,Shared\n" + shared + "\n");
    QCOMPARE(outcomeOf(actions_->add(server_->url("/films.m3u"), "Films", SourceType::url)),
             QStringLiteral("2 channels, 0 skipped"));
    // The add left its source active, so its id is read from there. This has to come before the
    // next add, which selects its own source.
    const qint64 films = state_->activeSource().id().value_or(0);
    QCOMPARE(outcomeOf(actions_->add(server_->url("/other.m3u"), "Other", SourceType::url)),
             QStringLiteral("1 channels, 0 skipped"));
    for (const QByteArray& url : {own, shared}) {
        // Resume points are stored by address, not by source, so the shared film has a single one
        // for both sources.
        store_->db().savePosition(QString::fromLatin1(url), 15s, 3600s);
    }

    // Waited for to the end, because the files are read right after it.
    waitForTask(actions_->remove(films));

    QCOMPARE(store_->db().playbackPositions().keys(), QList<QString>{QString::fromLatin1(shared)});
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        QFile file(store_->path() + suffix);
        QVERIFY(!file.exists() || file.open(QIODevice::ReadOnly));
        // Only the password of the removed film is looked for. "SharedSecret" may remain, since
        // the other source still lists that address.
        QVERIFY2(!file.readAll().contains("PositionSecret"), qPrintable(file.fileName()));
    }
}

// Runs under a QCoreApplication: there is an event loop for the network and the coroutines, but no
// display is needed.
QTEST_GUILESS_MAIN(TestSourceActions)
#include "tst_source_actions.moc"
