#include "core/app_error.h"
#include "data/db/app_database.h"
#include "event_timeout.h"
#include "file_rights.h"
#include "host_process.h"
#include "http_test_server.h"
#include "single_instance.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

class TestHost : public QObject {
    Q_OBJECT

private slots:
    void answersOnTheConsole_data();
    void answersOnTheConsole();
    void secondStartActivatesTheFirst();
    void secondStartHandsOverItsSources_data();
    void secondStartHandsOverItsSources();
    void argumentsArriveUnchanged();
    void startRemovesStaleImportFiles();
    void startRemovesWhatAKilledAddSourceLeft();
    void storeIsPrivate_data();
    void storeIsPrivate();
};

void TestHost::answersOnTheConsole_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expected");

    QTest::newRow("help") << "--help"
                          << "Usage: corvina";
    QTest::newRow("version") << "--version"
                             << "Corvina 0.1.0";
}

void TestHost::answersOnTheConsole()
{
    QFETCH(QString, argument);
    QFETCH(QString, expected);

    Host host;
    QProcess process;
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    noDisplay.remove(QStringLiteral("DISPLAY")); // no window may be needed for these
    process.setProcessEnvironment(noDisplay);
    process.start(QStringLiteral(CORVINA_HOST), {argument});
    QVERIFY(ended(process));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(QString::fromUtf8(process.readAllStandardOutput()).startsWith(expected));
}

void TestHost::secondStartActivatesTheFirst()
{
    Host host;
    // This process plays the running instance.
    SingleInstance first(QStringLiteral("Corvina.SingleInstance"));
    QVERIFY(first.acquire());
    QSignalSpy activated(&first, &SingleInstance::activationRequested);

    QTemporaryDir workingFolder;
    const QStringList arguments{QStringLiteral("--add-source=קובץ.m3u"), QStringLiteral("--autoplay"),
                                QString()};
    QProcess second;
    second.setWorkingDirectory(workingFolder.path());
    host.start(second, arguments);
    QVERIFY(second.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, eventTimeout);
    QCOMPARE(activated.first().at(0).toStringList(), arguments);
    QCOMPARE(activated.first().at(1).toString(), QDir(workingFolder.path()).canonicalPath());
    QVERIFY(ended(second));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
}

void TestHost::secondStartHandsOverItsSources_data()
{
    QTest::addColumn<QString>("argument");
    QTest::newRow("--add-source=") << QStringLiteral("--add-source=news.m3u");
    // How a file manager opens a playlist with the program.
    QTest::newRow("a playlist opened") << QStringLiteral("news.m3u");
}

// The running program takes a later start's --add-source= or opened playlist as its own start would:
// the playlist, named relative to where the later start was typed, is imported and becomes the
// active source. A start without arguments changes nothing.
void TestHost::secondStartHandsOverItsSources()
{
    QFETCH(QString, argument);
    Host host;
    QTemporaryDir playlists;
    QFile playlist(playlists.filePath(QStringLiteral("news.m3u")));
    QVERIFY(playlist.open(QIODevice::WriteOnly));
    playlist.write(
        "#EXTM3U\n#EXTINF:-1,One\nhttp://127.0.0.1:9/one\n#EXTINF:-1,Two\nhttp://127.0.0.1:9/two\n");
    playlist.close();

    QProcess running;
    host.start(running, {});
    QVERIFY(running.waitForStarted());
    const auto stored = [&]() -> std::optional<std::pair<QList<Source>, std::optional<QString>>> {
        try {
            const auto db = AppDatabase::open(host.databasePath());
            return std::pair(db->sources(), db->getSetting(QStringLiteral("active_source")));
        } catch (const AppError&) {
            return std::nullopt; // the store may be busy
        }
    };
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(host.databasePath()) && stored(), eventTimeout);

    // A later start ends at once, once the running program has its arguments.
    const auto startAgain = [&](const QStringList& arguments) {
        QProcess later;
        later.setWorkingDirectory(playlists.path());
        host.start(later, arguments);
        return ended(later) && later.exitStatus() == QProcess::NormalExit && later.exitCode() == 0;
    };
    QVERIFY(startAgain({argument}));
    std::optional<std::pair<QList<Source>, std::optional<QString>>> state;
    QTRY_VERIFY_WITH_TIMEOUT((state = stored()) && state->first.size() == 1 &&
                                 state->first.first().channelCount == 2 && state->second,
                             30'000);
    const Source added = state->first.first();
    QCOMPARE(added.location, QDir(playlists.path()).canonicalPath() + QStringLiteral("/news.m3u"));
    QCOMPARE(added.name, QStringLiteral("news"));
    QCOMPARE(*state->second, QString::number(added.id));

    QVERIFY(startAgain({}));
    QTRY_VERIFY_WITH_TIMEOUT(state = stored(), eventTimeout);
    QCOMPARE(state->first.size(), 1);
    QCOMPARE(running.state(), QProcess::Running);
    running.terminate();
    QVERIFY(ended(running));
}

void TestHost::argumentsArriveUnchanged()
{
    Host host;
    QTemporaryDir playlists;
    const QString name = QStringLiteral("עב-ру");
    const QString playlist = QDir(playlists.path()).canonicalPath() + u'/' + name + QStringLiteral(".m3u");
    QFile file(playlist);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#EXTM3U\n#EXTINF:-1,One\nhttp://127.0.0.1:9/one\n");
    file.close();
    QProcess running;
    host.start(running, {QStringLiteral("--add-source=") + playlist});
    QVERIFY(running.waitForStarted());
    // Start-up adds the source before the interface starts; the store may be busy meanwhile.
    const auto storedSources = [&]() -> std::optional<QList<Source>> {
        try {
            return AppDatabase::open(host.databasePath())->sources();
        } catch (const AppError&) {
            return std::nullopt;
        }
    };
    std::optional<QList<Source>> stored;
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(host.databasePath()) && (stored = storedSources()) &&
                                 stored->size() == 1,
                             eventTimeout);
    QCOMPARE(stored->first().location, playlist);
    QCOMPARE(stored->first().name, name);
    QCOMPARE(running.state(), QProcess::Running);
    running.terminate();
    QVERIFY(ended(running));
}

void TestHost::startRemovesStaleImportFiles()
{
    Host host;
    // What an import stopped with the program two days ago left, and the file of an import running now.
    const QString stale = host.importFile(QStringLiteral("iptv_playlist_1_1700000000000_3e5d.m3u"));
    const QString running = host.importFile(QStringLiteral("corvina_epg_0_1700000000001_a9c0"));
    QVERIFY(QDir().mkpath(QFileInfo(stale).path()));
    for (const QString& path : {stale, running}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#EXTM3U\n");
    }
    QFile old(stale);
    QVERIFY(old.open(QIODevice::ReadWrite));
    QVERIFY(old.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    old.close();

    QProcess program;
    host.start(program, {});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(stale), eventTimeout);
    QVERIFY(QFile::exists(running));
    program.terminate();
    QVERIFY(ended(program));
}

// The program is killed while it downloads the playlist of a source it is adding: the next start
// removes at once both the half-downloaded playlist and the source, which never got its channels.
void TestHost::startRemovesWhatAKilledAddSourceLeft()
{
    Host host;
    HttpTestServer server;
    QByteArray playlist = "#EXTM3U\n";
    for (int i = 0; i < 4000; ++i) {
        playlist += "#EXTINF:-1,Channel\nhttp://127.0.0.1:9/" + QByteArray::number(i) + "\n";
    }
    server.serve(QStringLiteral("/list.m3u"), {.body = playlist, .stallAfter = playlist.size() / 2});
    const auto importFiles = [&] {
        return QDir(QFileInfo(host.importFile(QStringLiteral("x"))).path())
            .entryList({QStringLiteral("iptv_*")}, QDir::Files);
    };
    const auto storedSources = [&]() -> std::optional<QList<Source>> {
        try {
            return AppDatabase::open(host.databasePath())->sources();
        } catch (const AppError&) {
            return std::nullopt; // the store may be busy
        }
    };

    QProcess killed;
    host.start(killed,
               {QStringLiteral("--add-source=") + server.url(QStringLiteral("/list.m3u?token=t0k3n"))});
    QVERIFY(killed.waitForStarted());
    // The moment: the download is under way, into its import file; the server holds back the second
    // half, so the import cannot end. (How much of the first half is on the disk yet is the writer's
    // business.)
    const auto downloading = [&] {
        const QStringList files = importFiles().filter(QRegularExpression(QStringLiteral("\\.m3u$")));
        return files.size() == 1 && QFileInfo(host.importFile(files.first())).size() > 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(downloading(), eventTimeout);
    killed.kill();
    QVERIFY(ended(killed));
    std::optional<QList<Source>> stored = storedSources();
    QVERIFY(stored && stored->size() == 1);

    QProcess next;
    host.start(next, {});
    QVERIFY(next.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(importFiles(), QStringList(), eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT((stored = storedSources()) && stored->isEmpty(), eventTimeout);
    QCOMPARE(next.state(), QProcess::Running);
    next.terminate();
    QVERIFY(ended(next));
}

void TestHost::storeIsPrivate_data()
{
    QTest::addColumn<bool>("earlierStore");
    QTest::newRow("a first start") << false;
    // An earlier version made the folder and the store readable to everyone.
    QTest::newRow("an earlier version's store") << true;
}

// The store holds playlist passwords, the cache folder addresses with their tokens: other users of
// the machine can neither list those folders nor read the store or its journal.
void TestHost::storeIsPrivate()
{
    QFETCH(bool, earlierStore);
    Host host;
    if (earlierStore) {
        QVERIFY(QDir().mkpath(host.dataFolder()));
        QVERIFY(QFile::setPermissions(
            host.dataFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                   QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        AppDatabase::open(host.databasePath())->setSetting(QStringLiteral("volume"), QStringLiteral("40"));
        QVERIFY(QFile::setPermissions(host.databasePath(), QFile::ReadOwner | QFile::WriteOwner |
                                                               QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(QDir().mkpath(host.cacheFolder() + QStringLiteral("/logos")));
    }
    QProcess program;
    host.start(program, {});
    QVERIFY(program.waitForStarted());
    // The program has the store open, so its journal is there too.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(host.databasePath() + QStringLiteral("-wal")), eventTimeout);
    QCOMPARE(rightsOf(host.dataFolder()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTRY_COMPARE_WITH_TIMEOUT(rightsOf(host.cacheFolder()),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner, eventTimeout);
    for (const QString& file : {host.databasePath(), host.databasePath() + QStringLiteral("-wal"),
                                host.databasePath() + QStringLiteral("-shm")}) {
        QCOMPARE(rightsOf(file), QFile::ReadOwner | QFile::WriteOwner);
    }
    if (earlierStore) {
        QCOMPARE(AppDatabase::open(host.databasePath())->getSetting(QStringLiteral("volume")),
                 std::optional(QStringLiteral("40")));
    }
    program.terminate();
    QVERIFY(ended(program));
}

// This process needs no window system of its own, only an event loop for signals and timers.
QTEST_GUILESS_MAIN(TestHost)
#include "tst_host.moc"
