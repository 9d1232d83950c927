/*
 * Checks what the program does with its command line at startup: sorting arguments into options,
 * sources and videos, naming files that do not exist, storing the locale, deciding on effects and
 * adding a source. The parsing tests are tables that compare plain values. The others work on a
 * new store, loopback server and temporary folder, which init() makes for each row. Tests of
 * adding go through addSource(), which waits for the operation to end, and then compare the source
 * rows and the "active_source" setting with what was there before or what is expected.
 */
#include "app/startup.h"
#include "domain/failure_reason.h"
#include "http_test_server.h"
#include "query_rows.h"
#include "test_store.h"
#include "wait_for.h"

#include <QScopeGuard>
#include <QtTest>

// Lets the rows of failedAddLeavesNoTrace_data() hold an optional failure kind.
Q_DECLARE_METATYPE(std::optional<FailureKind>)

namespace {

// Two channels, used both as a served reply and as file content. It ends with a line break so that
// a test can append a third entry.
const QByteArray playlist = "#EXTM3U\n"
                            "#EXTINF:-1 group-title=\"News\",One\n"
                            "http://stream.test/1\n"
                            "#EXTINF:-1 group-title=\"News\",Two\n"
                            "http://stream.test/2\n";

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Makes the parent folders first, as opening a file for writing does not create them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // On failure this returns from the helper only: the test is marked as failed, but its caller
    // runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void parseOptions_data();
    void parseOptions();
    void missingFilesNamed_data();
    void missingFilesNamed();
    void storeLocales_data();
    void storeLocales();
    void effects_data();
    void effects();
    void existingLocationBecomesActive();
    void newLocationsAreAddedInOrder();
    void newSourceNamedAfterItsPath_data();
    void newSourceNamedAfterItsPath();
    void localLocationIsOneSourceHoweverTyped();
    void failedAddLeavesNoTrace_data();
    void failedAddLeavesNoTrace();

private:
    // The failure the procedure returns, if any.
    std::optional<QString> addSource(const QString& location);
    // Every source in display order as "name,type,location,channel_count".
    QStringList sourceRows();
    // Reads the stored text itself: no value means the setting was never written, which is not the
    // same as a stored "0".
    std::optional<QString> activeSource() { return store_->db().getSetting(QStringLiteral("active_source")); }

    // The three fixtures do not depend on one another; each is replaced for every row, so no row
    // sees another's sources, requests or files.
    std::unique_ptr<TestStore> store_;
    std::unique_ptr<HttpTestServer> server_;
    std::unique_ptr<QTemporaryDir> files_;
};

void TestStartup::init()
{
    store_ = std::make_unique<TestStore>();
    server_ = std::make_unique<HttpTestServer>();
    files_ = std::make_unique<QTemporaryDir>();
}

void TestStartup::cleanup()
{
    files_.reset();
    server_.reset();
    store_.reset();
}

std::optional<QString> TestStartup::addSource(const QString& location)
{
    // Waits for the coroutine, so the store is in its final state when the caller looks at it. A
    // failure comes back as text and not as an exception.
    return waitForTask(addSourceFromCommandLine(store_->db(), store_->path(), location));
}

QStringList TestStartup::sourceRows()
{
    // Ordering by id as well keeps the result fixed when two sources share a sort_order.
    return queryRows(store_->writer(), QStringLiteral("SELECT name, type, location, channel_count FROM "
                                                      "sources ORDER BY sort_order, id"));
}

void TestStartup::parseOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("autoplay");
    QTest::addColumn<bool>("lite");
    QTest::addColumn<QStringList>("locales");
    QTest::addColumn<QStringList>("addSources");
    QTest::addColumn<QStringList>("videos");

    QTest::newRow("no arguments") << QStringList() << false << false << QStringList() << QStringList()
                                  << QStringList();
    QTest::newRow("switches") << QStringList{"--lite", "--autoplay"} << true << true << QStringList()
                              << QStringList() << QStringList();
    // A switch has to match as a whole, so even "--lite=0" is no form of it and is dropped as
    // unknown.
    QTest::newRow("switch with a value is no switch")
        << QStringList{"--autoplay=1", "--lite=0"} << false << false << QStringList() << QStringList()
        << QStringList();
    // These still begin with "-", so they are ignored instead of being taken for files to open.
    QTest::newRow("case matters") << QStringList{"--Autoplay", "--LITE", "--Locale=he", "--ADD-SOURCE=x"}
                                  << false << false << QStringList() << QStringList() << QStringList();
    // Without "=" neither "--locale" nor "--add-source" has a value, and they do not take the next
    // argument for one. A lone "-" and an empty argument are dropped too.
    QTest::newRow("unknown arguments ignored")
        << QStringList{"-autoplay", "--locale", "--add-source", "-", ""} << false << false << QStringList()
        << QStringList() << QStringList();
    // The value is all that follows the first "=", so "--add-source==x" gives "=x". Blanks and a
    // final backslash are kept.
    QTest::newRow("values taken unchanged")
        << QStringList{"--locale= he ", "--add-source=C:\\Videos\\", "--add-source==x"} << false << false
        << QStringList{" he "} << QStringList{"C:\\Videos\\", "=x"} << QStringList();
    // The list gets one entry, which differs from the option being absent; storeLocales() depends
    // on that difference.
    QTest::newRow("empty values kept") << QStringList{"--locale=", "--add-source="} << false << false
                                       << QStringList{""} << QStringList{""} << QStringList();
    // Nothing is merged: "b", "a", "b" stays three entries. Which repeat counts is left to the
    // code that uses the list.
    QTest::newRow("repeats kept in order")
        << QStringList{"--add-source=b", "--locale=he",    "--autoplay", "--add-source=a",
                       "--locale=en",    "--add-source=b", "--autoplay"}
        << true << false << QStringList{"he", "en"} << QStringList{"b", "a", "b"} << QStringList();
    // A value is not parsed a second time, so both switches stay off here.
    QTest::newRow("a value that looks like an option")
        << QStringList{"--add-source=--lite", "--locale=--autoplay"} << false << false
        << QStringList{"--autoplay"} << QStringList{"--lite"} << QStringList();
    // What a file manager's "Open with" hands over: videos are played, the rest added as sources.
    QTest::newRow("plain arguments are opened")
        << QStringList{"autoplay",
                       "list.m3u",
                       "--add-source=b.m3u",
                       "/films/Film One.MKV",
                       "file:///films/clip%20two.mp4",
                       "http://example.com/tv.m3u",
                       "http://example.com/film.mp4",
                       "Videos",
                       "notes.txt"}
        << false << false << QStringList() << QStringList{"autoplay",
                                                          "list.m3u",
                                                          "b.m3u",
                                                          "http://example.com/tv.m3u",
                                                          "http://example.com/film.mp4",
                                                          "Videos",
                                                          "notes.txt"}
        << QStringList{"/films/Film One.MKV", "/films/clip two.mp4"};
    // "--lite" stands before the mark and still works. After it, names that begin with "-" are
    // sorted like any other file, a second "--" is itself a name, and an empty argument is still
    // dropped.
    QTest::newRow("-- ends the options")
        << QStringList{"--lite", "--", "-x.mkv", "--autoplay", "--add-source=a", "--", ""} << false << true
        << QStringList() << QStringList{"--autoplay", "--add-source=a", "--"} << QStringList{"-x.mkv"};
}

void TestStartup::missingFilesNamed_data()
{
    // "{dir}" stands for the folder the command line was typed in, which holds list.m3u and Films/.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("missing");

    QTest::newRow("nothing") << QStringList() << QStringList();
    // Relative names, absolute paths and file addresses must all lead to the same file, and a
    // folder counts as existing.
    QTest::newRow("existing files and folders, however named")
        << QStringList{"list.m3u", "{dir}/list.m3u", "Films", "file://{dir}/list.m3u", "./Films/"}
        << QStringList();
    // The missing names come back in their order and exactly as typed, not as resolved paths.
    QTest::newRow("missing files, as typed")
        << QStringList{"gone.m3u", "list.m3u", "Films/gone.mkv", "file://{dir}/none.m3u"}
        << QStringList{"gone.m3u", "Films/gone.mkv", "file://{dir}/none.m3u"};
    // "gone.m3u" does not exist either, but as an option's value it is not reported.
    QTest::newRow("options and their values are not files")
        << QStringList{"--add-source=gone.m3u", "--locale=he", "--lite", "--bogus", ""} << QStringList();
    QTest::newRow("addresses are not looked at")
        << QStringList{"http://127.0.0.1:9/tv.m3u", "https://example.com/film.mp4"} << QStringList();
    // "--lite" is a file name here, so this check has to treat "--" the same way as
    // parseStartupOptions() does.
    QTest::newRow("after --, a name that begins with -")
        << QStringList{"--", "-gone.mkv", "--lite"} << QStringList{"-gone.mkv", "--lite"};
}

void TestStartup::missingFilesNamed()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, missing);
    writeFile(files_->filePath("list.m3u"), playlist);
    QVERIFY(QDir().mkpath(files_->filePath("Films")));
    // Qt Test runs the data function before init() has made the folder, so the placeholder can
    // only be filled in here, in the input and in the expected list alike.
    for (QStringList* list : {&arguments, &missing}) {
        list->replaceInStrings("{dir}", files_->path());
    }
    // Relative names are resolved against the folder passed in, so the test does not have to
    // change the process's working folder.
    QCOMPARE(missingFiles(arguments, files_->path()), missing);
}

void TestStartup::parseOptions()
{
    QFETCH(QStringList, arguments);
    const StartupOptions options = parseStartupOptions(arguments);
    // QTEST compares with the current row's column of the given name, which is why only the
    // arguments are fetched above.
    QTEST(options.autoplay, "autoplay");
    QTEST(options.lite, "lite");
    QTEST(options.locales, "locales");
    QTEST(options.addSources, "addSources");
    QTEST(options.videos, "videos");
}

void TestStartup::storeLocales_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("stored");

    // Every row starts with "fr" stored from an earlier run.
    QTest::newRow("the last one wins") << QStringList{"--locale=he", "--locale=en"} << "en";
    // Without the option the setting must not be touched, as opposed to being reset.
    QTest::newRow("no option keeps the stored value") << QStringList{"--lite"} << "fr";
    // The last value wins even when it is empty: the setting is then stored as an empty text and
    // not removed.
    QTest::newRow("an empty value is stored") << QStringList{"--locale=he", "--locale="} << "";
}

// This slot has the same name as the function it tests, so the call in it needs the leading "::"
// to reach the free function instead of itself.
void TestStartup::storeLocales()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, stored);
    store_->db().setSetting(QStringLiteral("locale"), QStringLiteral("fr"));

    ::storeLocales(parseStartupOptions(arguments), store_->db());

    QCOMPARE(store_->db().getSetting(QStringLiteral("locale")), std::optional(stored));
}

void TestStartup::effects_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("stored"); // null: no "lite" setting
    // The opposite of lite: true where neither the switch nor the setting asks for it.
    QTest::addColumn<bool>("enabled");

    QTest::newRow("nothing asks for lite") << QStringList() << QString() << true;
    QTest::newRow("stored off") << QStringList() << "0" << true;
    // The switch can only turn lite on; it beats a stored "0", and leaving it out does not beat a
    // stored "1".
    QTest::newRow("--lite over a stored off") << QStringList{"--lite"} << "0" << false;
    QTest::newRow("stored on without --lite") << QStringList{"--autoplay"} << "1" << false;
    QTest::newRow("--lite with a value is not --lite") << QStringList{"--lite=1"} << QString() << true;
    // The setting is compared with the text "1", so another word for yes leaves the effects on.
    QTest::newRow("only 1 is on") << QStringList() << "true" << true;
}

void TestStartup::effects()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, stored);
    // A null QString in the table stands for no setting at all, so it becomes an empty optional;
    // "0" is not null and is stored.
    const std::optional<QString> before = stored.isNull() ? std::nullopt : std::optional(stored);
    store_->db().setSetting(QStringLiteral("lite"), before);

    QTEST(effectsEnabled(parseStartupOptions(arguments), store_->db()), "enabled");
    // The switch counts for this run only and must not be written to the settings.
    QCOMPARE(store_->db().getSetting(QStringLiteral("lite")), before);
}

void TestStartup::existingLocationBecomesActive()
{
    server_->serveBytes("/list.m3u", playlist);
    const QString location = server_->url("/list.m3u");
    AppDatabase& db = store_->db();
    // Two sources with the same location, so the test can tell which of them is picked.
    const qint64 first = db.insertSource(location, "First", SourceType::url);
    const qint64 second = db.insertSource(location, "Second", SourceType::url);
    // A single channel, while the served playlist has two: had the source been imported again, the
    // count below would not be 1.
    store_->addChannel(second, std::nullopt, "Kept");
    // Differs from the location only in the case of its path and therefore must not match.
    const qint64 upper = db.insertSource(server_->url("/LIST.m3u"), "Upper", SourceType::url);
    // Display order Upper, Second, First: neither the lowest id nor a comparison ignoring case may win.
    db.arrangeSources({{false, upper}, {false, second}, {false, first}});
    // Another source is active beforehand, so the switch to the second one is visible.
    db.setSetting(QStringLiteral("active_source"), QString::number(first));
    const QStringList before = sourceRows();

    QCOMPARE(addSource(location), std::nullopt);

    QCOMPARE(activeSource(), QString::number(second));
    QCOMPARE(sourceRows(), before);
    QCOMPARE(db.channels(second, {}).size(), 1);
    // The playlist is served and could be fetched; a known location is only selected, without a
    // download.
    QCOMPARE(server_->requests().size(), 0);
}

void TestStartup::newLocationsAreAddedInOrder()
{
    server_->serveBytes("/one.m3u", playlist);
    // Three channels instead of two, so the counts show which playlist went into which source.
    server_->serveBytes("/two.m3u", playlist + "#EXTINF:-1,Three\nhttp://stream.test/3\n");
    const qint64 old = store_->addSource("Old");
    store_->db().setSetting(QStringLiteral("active_source"), QString::number(old));

    QCOMPARE(addSource(server_->url("/one.m3u")), std::nullopt);
    QCOMPARE(addSource(server_->url("/two.m3u")), std::nullopt);

    // A web source is named after its host without the port, so both get the same name and stay
    // separate sources. New ones follow the existing one in display order.
    QCOMPARE(sourceRows(), QStringList({"Old,url,http://playlist.test/Old,0",
                                        "127.0.0.1,url," + server_->url("/one.m3u") + ",2",
                                        "127.0.0.1,url," + server_->url("/two.m3u") + ",3"}));
    const QList<Source> sources = store_->db().sources();
    // Each add selects its own source, so after several the last one is active.
    QCOMPARE(activeSource(), QString::number(sources.last().id));
    // Compares the channel rows themselves with the stored count of 3 seen above.
    QCOMPARE(store_->db().channels(sources.last().id, {}).size(), 3);
}

void TestStartup::newSourceNamedAfterItsPath_data()
{
    QTest::addColumn<QStringList>("files"); // made under the test's folder
    QTest::addColumn<QString>("location");  // relative to the test's folder
    QTest::addColumn<QString>("row");       // name,type,channel_count

    // Only the last extension is cut off, so "Sports.Extra.m3u" becomes "Sports.Extra".
    QTest::newRow("playlist file") << QStringList{"Sports.Extra.m3u"} << "Sports.Extra.m3u"
                                   << "Sports.Extra,file,2";
    QTest::newRow("playlist without extension") << QStringList{"kids"} << "kids"
                                                << "kids,file,2";
    // On Linux this is one file whose name holds a backslash; read the Windows way it ends at "Kids".
    QTest::newRow("backslash separates") << QStringList{"Lists\\Kids.m3u"} << "Lists\\Kids.m3u"
                                         << "Kids,file,2";
    // Subfolders are searched too: one video at the top and one in "Extras" make 2.
    QTest::newRow("folder of videos")
        << QStringList{"Videos/clip.mp4", "Videos/Extras/making of.mkv"} << "Videos"
        << "Videos,folder,2";
    // Without removing the separator, the same folder could be stored as two different locations.
    QTest::newRow("folder with a final separator, kept without it")
        << QStringList{"Videos/clip.mp4"} << "Videos/"
        << "Videos,folder,1";
}

void TestStartup::newSourceNamedAfterItsPath()
{
    QFETCH(QStringList, files);
    QFETCH(QString, location);
    QFETCH(QString, row);
    for (const QString& file : files) {
        // Videos are made empty on purpose: a folder's count goes by file names, so no real film
        // is needed. Other files get the playlist.
        writeFile(files_->filePath(file), file.endsWith(".mp4") || file.endsWith(".mkv") ? "" : playlist);
    }
    const QString path = files_->filePath(location);

    // The returned failure is not looked at; a failed add shows as a missing row in the next
    // comparison.
    addSource(path);

    const QStringList fields = row.split(',');
    // The row leaves out the location, as the folder is only known now. It is put in as the third
    // field: "Videos,folder,1" becomes "Videos,folder,<path>,1", with the path cleaned of a final
    // separator.
    QCOMPARE(sourceRows(),
             QStringList({fields[0] + ',' + fields[1] + ',' + QDir::cleanPath(path) + ',' + fields[2]}));
    QCOMPARE(activeSource(), QString::number(store_->db().sources().constFirst().id));
}

void TestStartup::localLocationIsOneSourceHoweverTyped()
{
    writeFile(files_->filePath("lists/home.m3u"), playlist);
    QVERIFY(QDir().mkpath(files_->filePath("elsewhere")));
    const QString stored = files_->filePath("lists/home.m3u");
    // The working folder comes back whatever happens here.
    const auto restore = qScopeGuard([folder = QDir::currentPath()] { QDir::setCurrent(folder); });

    QDir::setCurrent(files_->filePath("lists"));
    // A bare name, to be resolved against the working folder; the row below must hold the absolute
    // path.
    addSource("home.m3u");
    const QStringList rows = sourceRows();
    QCOMPARE(rows, QStringList({"home,file," + stored + ",2"}));
    const std::optional<QString> active = activeSource();

    // The same file from another folder, through dot segments, or as a file address.
    store_->db().setSetting(QStringLiteral("active_source"), QStringLiteral("0"));
    // From here the bare name would no longer be found, and "../lists/home.m3u" leads back to the
    // same file.
    QDir::setCurrent(files_->filePath("elsewhere"));
    for (const QString& typed :
         {QStringLiteral("../lists/home.m3u"), files_->filePath("elsewhere/../lists/./home.m3u"),
          QUrl::fromLocalFile(stored).toString()}) {
        addSource(typed);
        // Equal rows mean no second source and no changed name, location or count. The active
        // source was set to "0" before the loop, so the first pass also shows that the known
        // source is selected again.
        QCOMPARE(sourceRows(), rows);
        QCOMPARE(activeSource(), active);
    }
}

void TestStartup::failedAddLeavesNoTrace_data()
{
    // "{dir}" stands for the test's folder and "{host}" for the loopback server's host and port.
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("requests");
    // What the window is to tell: the import's failure; none for what was no address to try.
    QTest::addColumn<std::optional<FailureKind>>("told");

    // Wraps the kind so that the value streamed in has exactly the column's type, which Qt Test
    // requires.
    const auto kind = [](FailureKind failure) { return std::optional(failure); };
    // No request is expected for local paths, and the failure kind separates a path that is not
    // there from a folder that is there but holds no videos.
    QTest::newRow("missing file") << "{dir}/missing.m3u" << 0 << kind(FailureKind::FileNotFound);
    QTest::newRow("empty location") << "" << 0 << kind(FailureKind::Other);
    QTest::newRow("folder without videos") << "{dir}/Empty" << 0 << kind(FailureKind::NoVideoFiles);
    // Served, so a scheme test that ignores case would import it.
    QTest::newRow("capital scheme is a file path")
        << "HTTP://{host}/list.m3u" << 0 << kind(FailureKind::FileNotFound);
    // The two rows with one request fail at different stages: the first at the reply's status, the
    // second after a good reply in which no channel is found.
    QTest::newRow("download fails") << "http://{host}/gone.m3u" << 1 << kind(FailureKind::HttpStatus);
    QTest::newRow("playlist without channels")
        << "http://{host}/empty.m3u" << 1 << kind(FailureKind::NoChannels);
    // An empty optional means that addSource() returns no failure text, although nothing is added
    // in this case either.
    QTest::newRow("address without host") << "http://" << 0 << std::optional<FailureKind>();
    QTest::newRow("address that does not parse")
        << "http://[::1/list.m3u" << 0 << std::optional<FailureKind>();
}

void TestStartup::failedAddLeavesNoTrace()
{
    QFETCH(QString, location);
    server_->serveBytes("/list.m3u", playlist);
    server_->serveBytes("/empty.m3u", "#EXTM3U\n");
    // The folder exists and is not empty, but its only file is no video, so the scan itself has to
    // come up with nothing.
    writeFile(files_->filePath("Empty/notes.txt"), "not a video");
    location.replace("{dir}", files_->path()).replace("{host}", QUrl(server_->url("/")).authority());
    // A source that is active and has one channel, so the test notices if a failed add removes or
    // replaces earlier data.
    const qint64 old = store_->addSource("Old");
    store_->addChannel(old, std::nullopt, "Kept");
    store_->db().setSetting(QStringLiteral("active_source"), QString::number(old));
    const QStringList before = sourceRows();

    const std::optional<QString> failure = addSource(location);

    QFETCH(std::optional<FailureKind>, told);
    QCOMPARE(failure.has_value(), told.has_value());
    if (told) {
        // The comparison above has already ended the test on a mismatch, so failure holds a text
        // here. failureReason() gets the kind back from that text.
        QCOMPARE(failureReason(*failure).kind, *told);
    }
    QCOMPARE(sourceRows(), before);
    QCOMPARE(activeSource(), QString::number(old));
    // Counts all rows and not those of one source, so channels left behind by an import whose
    // source is gone would be found; the same goes for the second table, which has to stay in step
    // with this one.
    QCOMPARE(queryRows(store_->writer(), "SELECT COUNT(*) FROM channels"), QStringList{"1"});
    QCOMPARE(queryRows(store_->writer(), "SELECT COUNT(*) FROM channels_fts"), QStringList{"1"});
    // QTEST needs the same type as the column, so the size is converted to int.
    QTEST(int(server_->requests().size()), "requests");
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
