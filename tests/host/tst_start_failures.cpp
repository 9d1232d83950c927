#include "core/app_error.h"
#include "data/db/app_database.h"
#include "data/db/sqlite_connection.h"
#include "event_timeout.h"
#include "file_rights.h"
#include "host_process.h"
#include "media_fixtures.h"
#include "screen_saver_stand_in.h"

#include <csignal>
#include <memory>
#include <QDBusConnection>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>
#include <vector>

namespace {

// What the stand-in screen saver was asked, one line per call ("Inhibit 1", "UnInhibit 1").
QStringList asked;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The store as the program left it: the locations of the sources that have their channel.
std::optional<QStringList> importedLocations(const QString& databasePath)
{
    try {
        QStringList locations;
        for (const Source& source : AppDatabase::open(databasePath)->sources()) {
            if (source.channelCount == 1) {
                locations << source.location;
            }
        }
        locations.sort();
        return locations;
    } catch (const AppError&) {
        return std::nullopt; // the store may be busy
    }
}

std::optional<QString> storedSetting(const QString& databasePath, const QString& key)
{
    try {
        return AppDatabase::open(databasePath)->getSetting(key);
    } catch (const AppError&) {
        return std::nullopt;
    }
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestStartFailures : public QObject {
    Q_OBJECT

private slots:
    void simultaneousStartsEndInOneWindow_data();
    void simultaneousStartsEndInOneWindow();
    void leftLockIsTakenOver();
    void startAfterACloseThatWaitsForTheStore();
    void failuresAreTold_data();
    void failuresAreTold();
    void failureWindowEndsWithOne();
    void signalsCloseAsTheWindowDoes_data();
    void signalsCloseAsTheWindowDoes();
    void guardFolderWithoutRuntimeFolder_data();
    void guardFolderWithoutRuntimeFolder();

private:
    MediaFixtures fixtures_;
};

void TestStartFailures::simultaneousStartsEndInOneWindow_data()
{
    QTest::addColumn<int>("starts");
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
    QTest::newRow("ten") << 10;
}

// Starts at the same moment, each with a playlist of its own: one of them is the program, the others
// hand their playlists to it and end with 0, and every playlist is added.
void TestStartFailures::simultaneousStartsEndInOneWindow()
{
    QFETCH(int, starts);
    Host host;
    QTemporaryDir playlists;
    QStringList expected;
    for (int i = 0; i < starts; ++i) {
        const QString path = QDir(playlists.path()).canonicalPath() + QStringLiteral("/list%1.m3u").arg(i);
        writeFile(path,
                  QStringLiteral("#EXTM3U\n#EXTINF:-1,Channel %1\nhttp://127.0.0.1:9/%1\n").arg(i).toUtf8());
        expected << path;
    }
    expected.sort();

    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QString& path : expected) {
        processes.push_back(std::make_unique<QProcess>());
        host.start(*processes.back(), {QStringLiteral("--add-source=") + path});
    }
    const auto endedCount = [&] {
        return std::count_if(processes.begin(), processes.end(),
                             [](const auto& process) { return process->state() == QProcess::NotRunning; });
    };
    QTRY_COMPARE_WITH_TIMEOUT(endedCount(), starts - 1, eventTimeout);
    QProcess* running = nullptr;
    for (const auto& process : processes) {
        if (process->state() == QProcess::NotRunning) {
            QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                     process->readAllStandardError().constData());
        } else {
            running = process.get();
        }
    }
    QVERIFY(running);
    std::optional<QStringList> imported;
    QTRY_VERIFY_WITH_TIMEOUT((imported = importedLocations(host.databasePath())) && *imported == expected,
                             eventTimeout);
    QCOMPARE(running->state(), QProcess::Running);
    running->terminate();
    QVERIFY(ended(*running));
    QCOMPARE(running->exitCode(), 0);
}

// A program that was killed leaves its lock and socket behind: the next start is the program.
void TestStartFailures::leftLockIsTakenOver()
{
    Host host;
    QProcess killed;
    host.start(killed, {});
    const QString socket = host.runtimeFolder() + QStringLiteral("/Corvina.SingleInstance.socket");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), eventTimeout);
    killed.kill();
    QVERIFY(ended(killed));
    QVERIFY(QFile::exists(host.runtimeFolder() + QStringLiteral("/Corvina.SingleInstance.lock")));

    QTemporaryDir playlists;
    const QString playlist = QDir(playlists.path()).canonicalPath() + QStringLiteral("/news.m3u");
    writeFile(playlist, "#EXTM3U\n#EXTINF:-1,One\nhttp://127.0.0.1:9/one\n");
    QProcess next;
    host.start(next, {QStringLiteral("--add-source=") + playlist});
    std::optional<QStringList> imported;
    QTRY_VERIFY_WITH_TIMEOUT((imported = importedLocations(host.databasePath())) &&
                                 *imported == QStringList{playlist},
                             eventTimeout);
    QCOMPARE(next.state(), QProcess::Running);
    next.terminate();
    QVERIFY(ended(next));
    QCOMPARE(next.exitCode(), 0);
}

// A program whose window has closed while another holds the store's lock waits to store what it
// was given last; a start in that time is the program, with a window, and the closed one still
// stores its change and ends with 0 once the lock goes.
void TestStartFailures::startAfterACloseThatWaitsForTheStore()
{
    Host host;
    QTemporaryDir playlists;
    const QString playlist = QDir(playlists.path()).canonicalPath() + QStringLiteral("/news.m3u");
    writeFile(playlist, "#EXTM3U\n#EXTINF:-1,One\nhttp://127.0.0.1:9/one\n");
    QProcess closed;
    host.start(closed, {QStringLiteral("--add-source=") + playlist});
    std::optional<QStringList> imported;
    QTRY_VERIFY_WITH_TIMEOUT((imported = importedLocations(host.databasePath())) &&
                                 *imported == QStringList{playlist},
                             eventTimeout);

    SqliteConnection holder = SqliteConnection::open(host.databasePath());
    holder.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(eventTimeout));
    holder.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    // A change the program can only store once the lock goes.
    QProcess change;
    host.start(change, {QStringLiteral("--locale=he")});
    QVERIFY(ended(change));
    QCOMPARE(change.exitCode(), 0);
    // Closed as by its close button.
    QCOMPARE(::kill(static_cast<pid_t>(closed.processId()), SIGTERM), 0);
    // Its window has gone once it no longer takes hand-overs.
    const QString socket = host.runtimeFolder() + QStringLiteral("/Corvina.SingleInstance.socket");
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(socket), eventTimeout);
    QCOMPARE(closed.state(), QProcess::Running);

    QProcess next;
    host.start(next, {});
    QVERIFY(next.waitForStarted());
    const auto guardHolder = [&] {
        qint64 pid = 0;
        QLockFile(host.runtimeFolder() + QStringLiteral("/Corvina.SingleInstance.lock"))
            .getLockInfo(&pid, nullptr, nullptr);
        return pid;
    };
    QTRY_VERIFY_WITH_TIMEOUT(guardHolder() == next.processId() || next.state() == QProcess::NotRunning,
                             eventTimeout);
    QVERIFY2(next.state() == QProcess::Running, next.readAllStandardError().constData());
    QCOMPARE(guardHolder(), next.processId());
    QCOMPARE(closed.state(), QProcess::Running);
    // The new program answers: its window is there.
    QProcess later;
    host.start(later, {});
    QVERIFY(ended(later));
    QCOMPARE(later.exitCode(), 0);

    holder.exec(QStringLiteral("COMMIT"));
    QVERIFY(ended(closed));
    QVERIFY2(closed.exitStatus() == QProcess::NormalExit && closed.exitCode() == 0,
             closed.readAllStandardError().constData());
    QCOMPARE(storedSetting(host.databasePath(), QStringLiteral("locale")),
             std::optional(QStringLiteral("he")));
    QCOMPARE(next.state(), QProcess::Running);
    next.terminate();
    QVERIFY(ended(next));
    QCOMPARE(next.exitCode(), 0);
}

void TestStartFailures::failuresAreTold_data()
{
    // "{data}" stands for the data folder, "{db}" for the store's file.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("told"); // each a line of standard error

    QTest::newRow("read-only data folder")
        << "read-only data folder" << QStringList() << 1
        << QStringList{"corvina: The data folder {data} cannot be written to."};
    QTest::newRow("read-only database") << "read-only database" << QStringList() << 1
                                        << QStringList{"corvina: The data file {db} cannot be opened.",
                                                       "corvina: attempt to write a readonly database"};
    QTest::newRow("corrupt database")
        << "corrupt database" << QStringList() << 1
        << QStringList{"corvina: The data file {db} cannot be opened.", "corvina: file is not a database"};
    QTest::newRow("a newer version's store")
        << "newer store" << QStringList() << 1
        << QStringList{"corvina: The data file {db} was made by a newer version of Corvina.",
                       "corvina: This version cannot use it, and has left it unchanged."};
    QTest::newRow("another program's file")
        << "another program's file" << QStringList() << 1
        << QStringList{"corvina: The data file {db} is not a Corvina data file.",
                       "corvina: It holds tables that Corvina does not know, and Corvina has left it "
                       "unchanged."};
    QTest::newRow("settings and sources of another kind")
        << "clashing tables" << QStringList() << 1
        << QStringList{"corvina: The data file {db} is not a Corvina data file.",
                       "corvina: It holds tables that Corvina does not know, and Corvina has left it "
                       "unchanged."};
    QTest::newRow("data folder is a file")
        << "data folder is a file" << QStringList() << 1
        << QStringList{"corvina: The data folder {data} cannot be written to.",
                       "corvina: It is a file, not a folder."};
    QTest::newRow("no display") << "no display" << QStringList() << 1
                                << QStringList{"corvina: cannot open a display: could not connect to display "
                                               "(DISPLAY and WAYLAND_DISPLAY are not set)"};
    QTest::newRow("unknown option") << "" << QStringList{"--bogus"} << 2
                                    << QStringList{"corvina: unknown option '--bogus'",
                                                   "Try 'corvina --help' for more information."};
    QTest::newRow("short help is no option")
        << "" << QStringList{"-h"} << 2
        << QStringList{"corvina: unknown option '-h'", "Try 'corvina --help' for more information."};
    QTest::newRow("--add-source without a value")
        << "" << QStringList{"--add-source", "list.m3u"} << 2
        << QStringList{"corvina: option '--add-source' needs a value: --add-source=<value>",
                       "Try 'corvina --help' for more information."};
    QTest::newRow("--add-source= with nothing")
        << "" << QStringList{"--add-source="} << 2
        << QStringList{"corvina: option '--add-source=' needs a location",
                       "Try 'corvina --help' for more information."};
    QTest::newRow("--locale= with a language there is not")
        << "" << QStringList{"--locale=xx"} << 2
        << QStringList{"corvina: no interface language 'xx' (there are: en, he)",
                       "Try 'corvina --help' for more information."};
}

// A start that cannot go on says what went wrong and where, and ends with an exit code that says
// so: 1 when the program cannot run, 2 when the command line is wrong. Without a display to show a
// window in, standard error is where it is said.
void TestStartFailures::failuresAreTold()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, told);

    Host host;
    host.environment().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (fault == QLatin1String("read-only data folder")) {
        QVERIFY(QDir().mkpath(host.dataFolder()));
        host.runUnprivileged();
        QVERIFY(QFile::setPermissions(host.dataFolder(), QFile::ReadOwner | QFile::ExeOwner));
    } else if (fault == QLatin1String("read-only database")) {
        QVERIFY(QDir().mkpath(host.dataFolder()));
        AppDatabase::open(host.databasePath())->setSetting(QStringLiteral("volume"), QStringLiteral("40"));
        host.runUnprivileged();
        QVERIFY(QFile::setPermissions(host.databasePath(), QFile::ReadOwner));
    } else if (fault == QLatin1String("corrupt database")) {
        QVERIFY(QDir().mkpath(host.dataFolder()));
        QByteArray noise(64 * 1024, '\0');
        QRandomGenerator generator(35);
        for (char& byte : noise) {
            byte = static_cast<char>(generator.bounded(256));
        }
        writeFile(host.databasePath(), noise);
    } else if (fault == QLatin1String("newer store")) {
        QVERIFY(QDir().mkpath(host.dataFolder()));
        AppDatabase::open(host.databasePath())->setSetting(QStringLiteral("volume"), QStringLiteral("40"));
        SqliteConnection::open(host.databasePath()).exec(QStringLiteral("PRAGMA user_version = 999"));
    } else if (fault == QLatin1String("another program's file")) {
        QVERIFY(QDir().mkpath(host.dataFolder()));
        SqliteConnection::open(host.databasePath())
            .exec(QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);"
                                 "INSERT INTO notes(body) VALUES('keep me');"));
    } else if (fault == QLatin1String("clashing tables")) {
        QVERIFY(QDir().mkpath(host.dataFolder()));
        SqliteConnection::open(host.databasePath())
            .exec(QStringLiteral("CREATE TABLE settings(name TEXT, setting_value BLOB);"
                                 "CREATE TABLE sources(id INTEGER PRIMARY KEY, url TEXT);"));
    } else if (fault == QLatin1String("data folder is a file")) {
        writeFile(host.dataFolder(), "not a folder");
    } else if (fault == QLatin1String("no display")) {
        host.environment().remove(QStringLiteral("QT_QPA_PLATFORM"));
        host.environment().insert(QStringLiteral("DISPLAY"), QString());
        host.environment().remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    const QByteArray before =
        QFile::exists(host.databasePath()) ? fileBytes(host.databasePath()) : QByteArray();

    QProcess program;
    host.start(program, arguments);
    QVERIFY(ended(program));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == exitCode, qPrintable(errors));
    for (QString line : told) {
        line.replace(QStringLiteral("{data}"), host.dataFolder())
            .replace(QStringLiteral("{db}"), host.databasePath());
        QVERIFY2(errors.split(u'\n').contains(line), qPrintable(errors));
    }
    QVERIFY(program.readAllStandardOutput().isEmpty());
    // A store that could not be opened is left as it was.
    if (!before.isEmpty()) {
        QCOMPARE(fileBytes(host.databasePath()), before);
    }
}

// With a display, the window says it too and stays until it is closed; the program then ends with 1.
void TestStartFailures::failureWindowEndsWithOne()
{
    Host host;
    QVERIFY(QDir().mkpath(host.dataFolder()));
    writeFile(host.databasePath(), QByteArray(8192, 'x'));
    QProcess program;
    host.start(program, {});
    QString errors;
    QTRY_VERIFY_WITH_TIMEOUT(
        (errors += QString::fromLocal8Bit(program.readAllStandardError()))
            .contains(QStringLiteral("corvina: The data file %1 cannot be opened.").arg(host.databasePath())),
        eventTimeout);
    // A later start is answered after the failure, so the program went on showing it.
    QProcess later;
    host.start(later, {});
    QVERIFY(ended(later));
    QCOMPARE(later.exitCode(), 0);
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY(ended(program));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
}

void TestStartFailures::signalsCloseAsTheWindowDoes_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM, as a log-out sends") << SIGTERM;
    QTest::newRow("SIGINT, as Ctrl+C sends") << SIGINT;
    QTest::newRow("SIGHUP, as a closed terminal sends") << SIGHUP;
}

// Ended by a signal, the program closes as by its close button: the screen saver is given back, the
// last change is saved and the exit code is 0.
void TestStartFailures::signalsCloseAsTheWindowDoes()
{
    QFETCH(int, signalNumber);
    asked.clear();
    ScreenSaverStandIn screenSaver(asked);
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &screenSaver,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    const auto unregister = qScopeGuard([&] {
        bus.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
    });

    Host host;
    // A video opened with the program plays at once over the live screen, and the screen stays on
    // while it plays.
    QTemporaryDir playlists;
    const QString playlist = playlists.filePath(QStringLiteral("news.m3u"));
    writeFile(playlist, "#EXTM3U\n#EXTINF:-1,One\nhttp://127.0.0.1:9/one\n");
    QProcess program;
    host.start(program, {QStringLiteral("--add-source=") + playlist, fixtures_.mp4WithTracks()});
    QTRY_COMPARE_WITH_TIMEOUT(asked, QStringList{"Inhibit 1"}, eventTimeout);
    // A change that the program saves in the background.
    QProcess later;
    host.start(later, {QStringLiteral("--locale=he")});
    QVERIFY(ended(later));
    QCOMPARE(later.exitCode(), 0);

    QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signalNumber), 0);
    QVERIFY(ended(program));
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             program.readAllStandardError().constData());
    QTRY_COMPARE_WITH_TIMEOUT(asked, (QStringList{"Inhibit 1", "UnInhibit 1"}), eventTimeout);
    QCOMPARE(storedSetting(host.databasePath(), QStringLiteral("locale")),
             std::optional(QStringLiteral("he")));
}

void TestStartFailures::guardFolderWithoutRuntimeFolder_data()
{
    QTest::addColumn<bool>("takenByOther");
    QTest::newRow("a folder of the user's own") << false;
    QTest::newRow("someone else's folder is refused") << true;
}

// Where there is no runtime folder to use, the lock and the socket go to a folder in the temporary
// folder that is named after the user and open to the user alone, never to one another user made.
void TestStartFailures::guardFolderWithoutRuntimeFolder()
{
    QFETCH(bool, takenByOther);
    if (geteuid() != 0) {
        QSKIP("only root can make a folder that another user owns");
    }
    constexpr uid_t other = 65534;
    Host host;
    host.environment().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No folder, and the runtime folder Qt makes in the temporary folder instead is another user's.
    const QString notAFolder = host.tempFolder() + QStringLiteral("/runtime");
    writeFile(notAFolder, "");
    host.environment().insert(QStringLiteral("XDG_RUNTIME_DIR"), notAFolder);
    const QString qtRuntime = host.tempFolder() + QStringLiteral("/runtime-root");
    QVERIFY(QDir().mkpath(qtRuntime));
    QCOMPARE(lchown(QFile::encodeName(qtRuntime).constData(), other, other), 0);
    const QString own = host.tempFolder() + QStringLiteral("/corvina-0");
    if (takenByOther) {
        QVERIFY(QDir().mkpath(own));
        QCOMPARE(lchown(QFile::encodeName(own).constData(), other, other), 0);
    }

    QProcess program;
    host.start(program, {});
    if (takenByOther) {
        QVERIFY(ended(program));
        QCOMPARE(program.exitCode(), 1);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(
            errors.contains(QStringLiteral("corvina: the runtime folder (XDG_RUNTIME_DIR) cannot be used, "
                                           "and %1 is not a folder of this user's alone")
                                .arg(own)),
            qPrintable(errors));
        QVERIFY(!QFile::exists(own + QStringLiteral("/Corvina.SingleInstance.lock")));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(own + QStringLiteral("/Corvina.SingleInstance.socket")),
                             eventTimeout);
    QVERIFY(QFile::exists(own + QStringLiteral("/Corvina.SingleInstance.lock")));
    QCOMPARE(rightsOf(own), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A later start finds the program there.
    QProcess later;
    host.start(later, {});
    QVERIFY(ended(later));
    QCOMPARE(later.exitCode(), 0);
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY(ended(program));
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestStartFailures)
#include "tst_start_failures.moc"
