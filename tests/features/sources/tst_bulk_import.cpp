/*
 * Drives a BulkImportModel from pasted text to stored sources, against a fresh store and an HTTP
 * server on the same machine. Text goes in through setText() or loadFile(), which fills the rows
 * and the counts, and start() then fetches the listed addresses one after the other while
 * importChanged reports the progress. The tests act in the middle of an import by hooking the
 * server's requestReceived signal, so a stop, a reset or a deletion lands at a known request and
 * not after a delay. A source must be stored before the text is set, because the model compares
 * the addresses with the store at that moment. Small helpers turn the model's state into strings,
 * so that one comparison covers a whole phase.
 */
#include "app/app_state.h"
#include "core/secret_mask.h"
#include "event_timeout.h"
#include "features/sources/bulk_import_model.h"
#include "http_test_server.h"
#include "playlist_fixtures.h"
#include "record_names.h"
#include "test_store.h"

#include <memory>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Reads through the roles and not through getters, so the strings hold what a view would show,
// masks included.
QStringList rows(const BulkImportModel& model)
{
    QStringList listed;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        listed.append(model.data(index, BulkImportModel::NameRole).toString() + QStringLiteral(" ") +
                      model.data(index, BulkImportModel::UrlRole).toString());
    }
    return listed;
}

// The counts the input phase shows.
QString counts(const BulkImportModel& model)
{
    return QStringLiteral("found %1, already added %2, to import %3")
        .arg(model.found())
        .arg(model.alreadyAdded())
        .arg(model.toImport());
}

// What the importing phase shows: "current/total name".
QString progressOf(const BulkImportModel& model)
{
    // Before the first playlist has begun the name is empty, so the text ends in a space, as in
    // "0/3 ".
    return QStringLiteral("%1/%2 %3").arg(model.current()).arg(model.total()).arg(model.currentName());
}

// A failure is a map with the keys "name" and "error"; the result reads like "missing: HTTP 404".
QStringList failuresOf(const BulkImportModel& model)
{
    QStringList listed;
    for (const QVariant& failure : model.failures()) {
        const QVariantMap map = failure.toMap();
        listed.append(map.value("name").toString() + QStringLiteral(": ") + map.value("error").toString());
    }
    return listed;
}

} // namespace

// The fixture is built again for each data row, so no source, request or model state passes from
// one row to the next.
class TestBulkImport : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void counts_data();
    void counts();
    void everyTextChangeParsesAgain();
    void loadFile_data();
    void loadFile();
    void import_data();
    void import();
    void sessionEndsDuringImport_data();
    void sessionEndsDuringImport();
    void listAndSummaryMaskSecrets();

private:
    // One "name: address" line per path of the test server: "/a.m3u" is named "a".
    QString listOf(const QStringList& paths) const;
    // Stores a source behind the model's back, as if it had been there before the dialog opened.
    void storeSource(const QString& name, const QString& location);

    // Members are destroyed in reverse order, so this order also suits the destructor: what is
    // used stands above what uses it.
    std::unique_ptr<TestStore> store_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<HttpTestServer> server_;
    std::unique_ptr<BulkImportModel> model_;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

// The order follows the dependencies: the state takes the store's database, and the model takes
// the state.
void TestBulkImport::init()
{
    store_ = std::make_unique<TestStore>();
    state_ = std::make_unique<AppState>(store_->db(), store_->path());
    server_ = std::make_unique<HttpTestServer>();
    model_ = std::make_unique<BulkImportModel>();
    // The tester listens to the model for the whole test and checks that its row signals and
    // indexes agree whenever the list changes.
    tester_ = std::make_unique<QAbstractItemModelTester>(model_.get());
    model_->setProperty("state", QVariant::fromValue(state_.get()));
    // A path without an answer of its own gets this playlist, so each successful import brings two
    // channels.
    server_->serveFallback({.body = twoChannelPlaylist});
    server_->serveBytes("/missing.m3u", "not here", 404);
}

// Takes the fixture down from the users to the used: the tester watches the model, the model
// points to the state, and the state works on the store's database.
void TestBulkImport::cleanup()
{
    tester_.reset();
    model_.reset();
    server_.reset();
    state_.reset();
    store_.reset();
}

QString TestBulkImport::listOf(const QStringList& paths) const
{
    QString text;
    for (const QString& path : paths) {
        // Drops the leading slash and keeps what stands before the first dot, so "/a.m3u" gives
        // the line "a: " followed by the full address.
        text += path.mid(1).section(QLatin1Char('.'), 0, 0) + QStringLiteral(": ") + server_->url(path) +
                QLatin1Char('\n');
    }
    return text;
}

void TestBulkImport::storeSource(const QString& name, const QString& location)
{
    // A direct insert does not pass through the state, so the version is bumped by hand to tell
    // its readers that the sources changed.
    store_->db().insertSource(location, name, SourceType::url);
    state_->dataVersion().bump();
}

void TestBulkImport::counts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expectedRows");
    QTest::addColumn<QString>("expectedCounts");

    // Covers three ways to write a line: name and address, a bare address named after its file,
    // and both in quotes. The known address stays in the list and is taken off the number to
    // import: 3 found less 1 gives 2.
    QTest::newRow("three addresses, one of them a source")
        << "France: http://lists.test/fr.m3u\n"
           "http://lists.test/known.m3u\n"
           "\"Spain\": \"http://lists.test/es.m3u\""
        << QStringList({"France http://lists.test/fr.m3u", "known http://lists.test/known.m3u",
                        "Spain http://lists.test/es.m3u"})
        << "found 3, already added 1, to import 2";
    QTest::newRow("JSON object")
        << R"({"Sports": "http://lists.test/sports.m3u8", "Known": "http://lists.test/known.m3u"})"
        << QStringList({"Sports http://lists.test/sports.m3u8", "Known http://lists.test/known.m3u"})
        << "found 2, already added 1, to import 1";
    // The path of an address is case sensitive, so KNOWN.m3u and known.m3u are two playlists and
    // the count of known ones stays 0.
    QTest::newRow("same address in other letter case is new")
        << "http://lists.test/KNOWN.m3u" << QStringList({"KNOWN http://lists.test/KNOWN.m3u"})
        << "found 1, already added 0, to import 1";
    // Neither a lone word nor an address with another scheme makes a row.
    QTest::newRow("text without an address") << "France\nftp://lists.test/fr.m3u\n"
                                             << QStringList() << "found 0, already added 0, to import 0";
}

void TestBulkImport::counts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expectedRows);
    QFETCH(QString, expectedCounts);

    // Must come before setText(), which is when the addresses are compared with the stored
    // sources.
    storeSource(QStringLiteral("Known"), QStringLiteral("http://lists.test/known.m3u"));
    model_->setText(text);

    QCOMPARE(rows(*model_), expectedRows);
    // The leading colons reach the helper function; without them the name would mean this test
    // method, which takes no argument.
    QCOMPARE(::counts(*model_), expectedCounts);
}

void TestBulkImport::everyTextChangeParsesAgain()
{
    QSignalSpy textChanged(model_.get(), &BulkImportModel::textChanged);
    const QString first = QStringLiteral("http://lists.test/a.m3u\n");
    model_->setText(first);
    QCOMPARE(::counts(*model_), QStringLiteral("found 1, already added 0, to import 1"));

    // Sources are read when the text changes, not followed afterwards.
    storeSource(QStringLiteral("A"), QStringLiteral("http://lists.test/a.m3u"));
    QCOMPARE(::counts(*model_), QStringLiteral("found 1, already added 0, to import 1"));

    // Setting the text again reads the store again, so the source added above now counts: 2 found,
    // 1 known, 1 to import.
    model_->setText(first + QStringLiteral("http://lists.test/b.m3u"));
    QCOMPARE(rows(*model_), QStringList({"a http://lists.test/a.m3u", "b http://lists.test/b.m3u"}));
    QCOMPARE(::counts(*model_), QStringLiteral("found 2, already added 1, to import 1"));

    model_->setText(QString());
    QCOMPARE(rows(*model_), QStringList());
    QCOMPARE(::counts(*model_), QStringLiteral("found 0, already added 0, to import 0"));
    // One signal for each of the three setText() calls; storing a source in between adds none.
    QCOMPARE(textChanged.count(), 3);
}

void TestBulkImport::loadFile_data()
{
    QTest::addColumn<bool>("asFileAddress");

    QTest::newRow("path") << false;
    QTest::newRow("file address") << true;
}

void TestBulkImport::loadFile()
{
    QFETCH(bool, asFileAddress);

    QTemporaryDir dir;
    // The space and the umlaut make the path and its URL form differ, so the second row passes
    // only if the URL is turned back into a local path.
    const QString path = dir.filePath(QStringLiteral("lists ä.txt"));
    const QString content =
        QStringLiteral("Ελληνικά: http://lists.test/gr.m3u\nעברית: http://lists.test/il.m3u\n");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
    // Closing writes out the buffered bytes; the model would otherwise read a short or empty file.
    file.close();
    QSignalSpy textChanged(model_.get(), &BulkImportModel::textChanged);

    model_->loadFile(asFileAddress ? QUrl::fromLocalFile(path).toString() : path);

    // The file is read on a worker, which may be done before the wait starts.
    QTRY_COMPARE_WITH_TIMEOUT(textChanged.count(), 1, eventTimeout);
    QCOMPARE(model_->text(), content);
    QCOMPARE(rows(*model_), QStringList({QStringLiteral("Ελληνικά http://lists.test/gr.m3u"),
                                         QStringLiteral("עברית http://lists.test/il.m3u")}));
}

void TestBulkImport::import_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("stopAtPath"); // Stop is pressed when this playlist is asked for
    QTest::addColumn<QStringList>("expectedProgress");
    QTest::addColumn<QStringList>("expectedSources");
    QTest::addColumn<QStringList>("expectedFailures");

    // The known address is left out of the total, so four lines give 3. The number before the
    // slash counts finished playlists, failed ones too: after "missing" fails, "c" is shown as
    // 2/3.
    QTest::newRow("one failing address, one known")
        << QStringList({"/a.m3u", "/known.m3u", "/missing.m3u", "/c.m3u"}) << QString()
        << QStringList({"0/3 ", "0/3 a", "1/3 missing", "2/3 c"}) << QStringList({"Known", "a", "c"})
        << QStringList({"missing: HTTP 404"});
    // Playlist "a" was finished before the stop and stays. The cancelled "b" is neither stored nor
    // listed as a failure, and the other three are not begun.
    QTest::newRow("stopped during the second of five: its import is cancelled too")
        << QStringList({"/a.m3u", "/b.m3u", "/c.m3u", "/d.m3u", "/e.m3u"}) << "/b.m3u"
        << QStringList({"0/5 ", "0/5 a", "1/5 b"}) << QStringList({"Known", "a"}) << QStringList();
}

void TestBulkImport::import()
{
    QFETCH(QStringList, paths);
    QFETCH(QString, stopAtPath);
    QFETCH(QStringList, expectedProgress);
    QFETCH(QStringList, expectedSources);
    QFETCH(QStringList, expectedFailures);

    storeSource(QStringLiteral("Known"), server_->url("/known.m3u"));
    model_->setText(listOf(paths));
    QStringList progress;
    // Context of both connections. The lambdas hold references to locals, and scope is declared
    // after progress and destroyed before it, so neither can run once the list is gone.
    QObject scope;
    connect(model_.get(), &BulkImportModel::importChanged, &scope, [&] {
        // Keeps a text only when it differs from the last one, since the signal may come again
        // without visible progress. On the empty list value(-1) gives an empty string, so the
        // first text gets in.
        if (model_->importing() && progress.value(progress.size() - 1) != progressOf(*model_)) {
            progress.append(progressOf(*model_));
        }
    });
    connect(server_.get(), &HttpTestServer::requestReceived, &scope, [&] {
        // The server has the request but the import has not ended yet, so the stop hits a playlist
        // in the middle of its download.
        if (server_->lastRequest().path == stopAtPath) {
            model_->stop();
            QVERIFY(model_->stopRequested());
        }
    });

    model_->start();
    // The model counts as importing as soon as start() returns, before any answer has come.
    QVERIFY(model_->importing());
    QTRY_VERIFY_WITH_TIMEOUT(model_->finished(), eventTimeout);

    QVERIFY(!model_->importing());
    QCOMPARE(progress, expectedProgress);
    QCOMPARE(names(store_->db().sources()), expectedSources);
    // The expected names include "Known", which was stored before the import and is not among
    // those added.
    const qint64 added = expectedSources.size() - 1;
    QCOMPARE(model_->added(), added);
    QCOMPARE(model_->channels(), 2 * added);
    QCOMPARE(failuresOf(*model_), expectedFailures);
    // The known playlist is skipped and nothing starts after Stop.
    QStringList requested;
    for (const HttpTestServer::Request& request : server_->requests()) {
        requested.append(request.path);
    }
    // The first progress text, "0/3 " or "0/5 ", comes before any playlist; each later one matches
    // one request. That makes 4 - 1 = 3 requests in the first row and 3 - 1 = 2 in the stopped
    // one.
    QCOMPARE(requested.size(), expectedProgress.size() - 1);
    QVERIFY(!requested.contains("/known.m3u"));
}

void TestBulkImport::sessionEndsDuringImport_data()
{
    QTest::addColumn<bool>("deleteModel");

    QTest::newRow("dialog opened again") << false;
    QTest::newRow("dialog gone") << true;
}

// Ends the model's session at the first request, by a reset or by deleting the model, and checks
// that both playlists still reach the store.
void TestBulkImport::sessionEndsDuringImport()
{
    QFETCH(bool, deleteModel);

    model_->setText(listOf({"/a.m3u", "/b.m3u"}));
    QObject scope;
    const QString next = QStringLiteral("http://lists.test/next.m3u");
    connect(server_.get(), &HttpTestServer::requestReceived, &scope, [&] {
        // Acts on the first request alone; in the second row the model no longer exists when the
        // next one comes.
        if (server_->requests().size() > 1) {
            return;
        }
        if (deleteModel) {
            // The tester watches the model, so it goes first.
            tester_.reset();
            model_.reset();
        } else {
            model_->reset();
            model_->setText(next);
        }
    });
    model_->start();
    // Made after start(), so that the signals of the start itself stay out of the count checked
    // below.
    QSignalSpy importChanged(model_.get(), &BulkImportModel::importChanged);

    // The import itself goes on to its end.
    QTRY_COMPARE_WITH_TIMEOUT(server_->requests().size(), 2, eventTimeout);
    // The second request shows only that "b" was asked for; the source actions stay busy until it
    // is stored.
    QTRY_VERIFY_WITH_TIMEOUT(!state_->sourceActions().busy(), eventTimeout);
    QCOMPARE(names(store_->db().sources()), QStringList({"a", "b"}));

    if (!deleteModel) {
        // Only the reset itself was heard: the earlier session's progress and end are not.
        QCOMPARE(importChanged.count(), 1);
        QCOMPARE(model_->text(), next);
        QCOMPARE(::counts(*model_), QStringLiteral("found 1, already added 0, to import 1"));
        QVERIFY(!model_->importing());
        QVERIFY(!model_->finished());
        // The new session has no import of its own: no total, no current name, though the earlier
        // one is still known to have run.
        QCOMPARE(progressOf(*model_), QStringLiteral("0/0 "));
    }
}

void TestBulkImport::listAndSummaryMaskSecrets()
{
    const QString authority = QUrl(server_->url({})).authority();
    // User and password stand both before the host and in the query, so four places have to be
    // masked.
    const QString portal = QStringLiteral("http://al:pw@%1/get.php?username=al&password=pw").arg(authority);
    // Named after its address by the person who pasted it.
    const QString broken = QStringLiteral("http://%1/missing.m3u?token=t0k").arg(authority);
    // The second entry uses the address as its own name, so the secret can leak through the name
    // as well.
    model_->setText(QStringLiteral("{\"Portal\": \"%1\", \"%2\": \"%2\"}").arg(portal, broken));
    QCOMPARE(model_->text().count(QStringLiteral("pw")), 2); // the pasted text stays as typed

    const QString mask = secretMask.toString();
    const QString shownPortal =
        QStringLiteral("http://%2:%2@%1/get.php?username=%2&password=%2").arg(authority, mask);
    const QString shownBroken = QStringLiteral("http://%1/missing.m3u?token=%2").arg(authority, mask);
    QCOMPARE(rows(*model_), (QStringList{"Portal " + shownPortal, shownBroken + " " + shownBroken}));

    QStringList progress;
    // The names are collected while the import runs, because a secret could show up in the
    // progress and be gone from the final summary.
    connect(model_.get(), &BulkImportModel::importChanged, this,
            [&] { progress.append(model_->currentName()); });
    model_->start();
    QTRY_VERIFY_WITH_TIMEOUT(model_->finished(), eventTimeout);
    // The context here is the test object, which outlives this function, so the connection is cut
    // before the local list goes away.
    disconnect(model_.get(), &BulkImportModel::importChanged, this, nullptr);
    QVERIFY(progress.contains(shownBroken));
    QVERIFY(!progress.join(u' ').contains(QStringLiteral("t0k")));
    QCOMPARE(failuresOf(*model_), QStringList{shownBroken + ": HTTP 404"});

    // The store and the importer have the addresses in clear.
    QCOMPARE(store_->db().sources().size(), 1);
    QCOMPARE(store_->db().sources().first().location, portal);
    // The user and password before the host are not part of the requested path, but those in the
    // query arrive unmasked.
    QCOMPARE(server_->requests().first().path, QStringLiteral("/get.php?username=al&password=pw"));
}

QTEST_GUILESS_MAIN(TestBulkImport)
#include "tst_bulk_import.moc"
