/*
 * Checks how local video files become playlist entries: the title taken from a file name, the file
 * address, the group, and the walk that finds the videos. The title, address and playlist text
 * tests work on strings alone and name the path style, so Windows paths are checked on any
 * platform. The remaining tests build real folder trees in temporary directories, which vanish
 * when the test ends. Inside the slots, a leading :: reaches the free functions that share a
 * slot's name.
 */
#include "core/media.h"
#include "unprivileged.h"

#include <QtTest>

namespace {

// Makes the parent folders first, then creates an empty file by opening it for writing. A failed
// QVERIFY returns from this helper only, so the calling test runs on although it is already marked
// as failed.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Keeps the order of the paths, so comparisons also check sorting, and drops the temporary
// folder's name, which differs on each run.
QStringList relativeTo(const QString& folder, const QStringList& paths)
{
    QStringList result;
    for (const QString& path : paths) {
        result << QDir(folder).relativeFilePath(path);
    }
    return result;
}

} // namespace

class TestMedia : public QObject {
    Q_OBJECT

private slots:
    void titleFromFileName_data();
    void titleFromFileName();
    void fileUri_data();
    void fileUri();
    void playlistOfWindowsPaths();
    void findVideosWalksTheTree();
    void unreadableFolderIsSkipped();
    void folderToM3uWritesThePlaylist();
    void folderWithoutVideos();
};

void TestMedia::titleFromFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");

    // The style travels through the table as an int and is cast back to PathStyle in the test.
    const int posix = int(PathStyle::posix), windows = int(PathStyle::windows);
    QTest::newRow("dots and underscores") << "/v/The.Big_Movie..2019.mkv" << posix << "The Big Movie 2019";
    // A blank in the name means that dots and underscores are taken as intended: only the
    // extension goes.
    QTest::newRow("a blank keeps the rest") << "/v/My Movie.v2_final.mkv" << posix << "My Movie.v2_final";
    QTest::newRow("leading separators trimmed") << "/v/_intro_.mp4" << posix << "intro";
    QTest::newRow("no extension") << "/v/clip" << posix << "clip";
    // The leading dot does not start an extension here, otherwise the title would be empty; it is
    // trimmed as a separator and "mkv" remains.
    QTest::newRow("hidden file keeps its name") << "/v/.mkv" << posix << "mkv";
    QTest::newRow("windows path") << "C:\\Movies\\Some.Film.avi" << windows << "Some Film";
    QTest::newRow("backslash is a name on posix") << "/v/a\\b.mkv" << posix << "a\\b";
}

void TestMedia::titleFromFileName()
{
    QFETCH(QString, path);
    QFETCH(int, style);
    QFETCH(QString, title);
    QCOMPARE(::titleFromFileName(path, PathStyle(style)), title);
}

void TestMedia::fileUri_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("uri");

    const int posix = int(PathStyle::posix), windows = int(PathStyle::windows);
    // A bare # would begin a fragment and a bare % an escape, so they become %23 and %25, and
    // blanks become %20.
    QTest::newRow("posix") << "/home/u/My Films/a#1 100%.mkv" << posix
                           << "file:///home/u/My%20Films/a%231%20100%25.mkv";
    QTest::newRow("posix non-ascii") << QString::fromUtf8("/v/סרט.mp4") << posix
                                     << "file:///v/%D7%A1%D7%A8%D7%98.mp4";
    QTest::newRow("drive letter") << "C:\\Movies\\a b.avi" << windows << "file:///C:/Movies/a%20b.avi";
    QTest::newRow("drive letter with slashes") << "d:/x/y.mkv" << windows << "file:///d:/x/y.mkv";
    // The server becomes the host of the address, hence two slashes after "file:" where a drive
    // letter has three.
    QTest::newRow("network share") << "\\\\server\\share\\Kids\\c.mp4" << windows
                                   << "file://server/share/Kids/c.mp4";
}

void TestMedia::fileUri()
{
    QFETCH(QString, path);
    QFETCH(int, style);
    QFETCH(QString, uri);
    QCOMPARE(::fileUri(path, PathStyle(style)), uri);
}

void TestMedia::playlistOfWindowsPaths()
{
    // A file directly in the folder is grouped under the folder's own name, "Videos"; deeper ones
    // get their relative folders joined by " / ". Double quotes would end the tvg-id attribute, so
    // they turn into single ones there, while the title keeps them and the address writes %22. The
    // ids use forward slashes even for Windows paths.
    const QString text = videoPlaylist(
        "D:\\Videos\\",
        {"D:\\Videos\\a.MP4", "D:\\Videos\\Season 1\\Extras\\The_\"Cut\".mkv", "D:\\Videos\\S\\c d.mkv"},
        PathStyle::windows);
    QCOMPARE(text, QStringLiteral("#EXTM3U\n"
                                  "#EXTINF:-1 tvg-id=\"file:a.MP4\" group-title=\"Videos\",a\n"
                                  "file:///D:/Videos/a.MP4\n"
                                  "#EXTINF:-1 tvg-id=\"file:Season 1/Extras/The_'Cut'.mkv\" "
                                  "group-title=\"Season 1 / Extras\",The \"Cut\"\n"
                                  "file:///D:/Videos/Season%201/Extras/The_%22Cut%22.mkv\n"
                                  "#EXTINF:-1 tvg-id=\"file:S/c d.mkv\" group-title=\"S\",c d\n"
                                  "file:///D:/Videos/S/c%20d.mkv\n"));
}

void TestMedia::findVideosWalksTheTree()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // Mixes capital extensions, a text file, an unfinished download whose last extension is .part,
    // and a hidden folder, whose video is expected in the result.
    for (const char* name : {"b.MP4", "A.mkv", "notes.txt", "S/c.mkv", "S/deep/er/d.webm",
                             "S/deep/er/x.ts.part", "t/E.avi", ".hidden/f.mov"}) {
        touch(root + "/" + name);
    }
    // Neither link may show up in the result: the file link would list A.mkv twice, and the folder
    // link would list everything under S again.
    QVERIFY(QFile::link(root + "/A.mkv", root + "/link.mkv"));
    QVERIFY(QFile::link(root + "/S", root + "/linked-folder"));

    // Trailing separators on the folder change nothing.
    const QStringList videos = findVideos(root + "//");
    // The order ignores case: "S/c.mkv" comes after "b.MP4", although a capital S sorts before a
    // small b by character code.
    QCOMPARE(relativeTo(root, videos),
             (QStringList{".hidden/f.mov", "A.mkv", "b.MP4", "S/c.mkv", "S/deep/er/d.webm", "t/E.avi"}));
    QVERIFY(videos.first().startsWith(root + "/"));
}

void TestMedia::unreadableFolderIsSkipped()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    touch(root + "/ok/a.mkv");
    touch(root + "/locked/b.mkv");
    // QTemporaryDir creates its folder for the owner alone, so the root and "ok" must be opened to
    // others, or the unprivileged walk would find nothing at all.
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    for (const QString& folder : {root, root + "/ok"}) {
        QVERIFY(QFile::setPermissions(folder, everyone));
    }
    QVERIFY(QFile::setPermissions(root + "/locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QStringList videos;
    // Root can read a folder whatever its permissions, so the walk has to run without those rights
    // for "locked" to be closed to it.
    runUnprivileged([&] { videos = findVideos(root); });
    QCOMPARE(relativeTo(root, videos), QStringList{"ok/a.mkv"});
}

void TestMedia::folderToM3uWritesThePlaylist()
{
    QTemporaryDir dir;
    const QString root = dir.filePath("Videos");
    touch(root + "/a.MP4");
    touch(root + "/b.txt");
    touch(root + "/Season 1/Extras/My.Show_01.mkv");
    const QString output = dir.filePath("out.m3u");
    touch(output); // an existing file is replaced

    // The result counts the videos written, so b.txt is left out. The playlist lies beside the
    // scanned folder, not in it.
    QCOMPARE(folderToM3u(root, output), 2);
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The addresses are built with QUrl because the temporary path is known only at run time; full
    // encoding turns "Season 1" into "Season%201".
    QCOMPARE(QString::fromUtf8(file.readAll()),
             "#EXTM3U\n"
             "#EXTINF:-1 tvg-id=\"file:a.MP4\" group-title=\"Videos\",a\n" +
                 QUrl::fromLocalFile(root + "/a.MP4").toString(QUrl::FullyEncoded) +
                 "\n"
                 "#EXTINF:-1 tvg-id=\"file:Season 1/Extras/My.Show_01.mkv\" group-title=\"Season 1 / "
                 "Extras\",My Show "
                 "01\n" +
                 QUrl::fromLocalFile(root + "/Season 1/Extras/My.Show_01.mkv").toString(QUrl::FullyEncoded) +
                 "\n");
}

void TestMedia::folderWithoutVideos()
{
    QTemporaryDir dir;
    touch(dir.filePath("readme.txt"));
    const QString output = dir.filePath("out.m3u");
    // Finding no videos is not an error: the count is 0 and the file still gets its header line.
    QCOMPARE(folderToM3u(dir.path(), output), 0);
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("#EXTM3U\n"));
}

QTEST_GUILESS_MAIN(TestMedia)
#include "tst_media.moc"
