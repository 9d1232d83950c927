/*
 * Checks how video paths become titles, file URIs and folder entries, and how a folder tree is
 * searched for videos. The tests on fixed paths pass the path style as an argument and touch no
 * files, so Windows rules can be checked on any system. The searches run on temporary folders
 * filled with empty files. Results are turned into lists of strings, so one comparison covers both
 * content and order.
 */
#include "core/media.h"
#include "unprivileged.h"

#include <QtTest>

namespace {

// Makes missing parent folders first, since open() does not. A failed QVERIFY returns from this
// helper alone: the test is marked as failed but runs on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Temporary folders get a new name each run, so expected paths can only be written relative to
// them.
QStringList relativeTo(const QString& folder, const QStringList& paths)
{
    QStringList result;
    for (const QString& path : paths) {
        result << QDir(folder).relativeFilePath(path);
    }
    return result;
}

// Each video as one line, its fields apart.
QStringList described(const QList<FolderVideo>& videos)
{
    QStringList lines;
    for (const FolderVideo& video : videos) {
        lines << video.name + " | " + video.key + " | " + video.group + " | " + video.uri;
    }
    return lines;
}

} // namespace

class TestMedia : public QObject {
    Q_OBJECT

private slots:
    void titleFromFileName_data();
    void titleFromFileName();
    void fileUri_data();
    void fileUri();
    void videosOfWindowsPaths();
    void findVideosWalksTheTree();
    void unreadableFolderIsSkipped();
    void videosOfAFolder();
};

// The style travels as an int, so PathStyle needs no meta-type declaration.
void TestMedia::titleFromFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");

    const int posix = int(PathStyle::posix), windows = int(PathStyle::windows);
    // Without its extension the name is The.Big_Movie..2019; dots and underscores become blanks,
    // and the double dot leaves just one.
    QTest::newRow("dots and underscores") << "/v/The.Big_Movie..2019.mkv" << posix << "The Big Movie 2019";
    // A blank in the name means that dots and underscores belong to it, so only the extension
    // goes.
    QTest::newRow("a blank keeps the rest") << "/v/My Movie.v2_final.mkv" << posix << "My Movie.v2_final";
    QTest::newRow("leading separators trimmed") << "/v/_intro_.mp4" << posix << "intro";
    QTest::newRow("no extension") << "/v/clip" << posix << "clip";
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
    // A bare # would start a fragment and a bare % an escape, so they become %23 and %25.
    QTest::newRow("posix") << "/home/u/My Films/a#1 100%.mkv" << posix
                           << "file:///home/u/My%20Films/a%231%20100%25.mkv";
    // Each of the three letters takes two bytes in UTF-8, which gives six escapes.
    QTest::newRow("posix non-ascii") << QString::fromUtf8("/v/סרט.mp4") << posix
                                     << "file:///v/%D7%A1%D7%A8%D7%98.mp4";
    QTest::newRow("drive letter") << "C:\\Movies\\a b.avi" << windows << "file:///C:/Movies/a%20b.avi";
    QTest::newRow("drive letter with slashes") << "d:/x/y.mkv" << windows << "file:///d:/x/y.mkv";
    // The server takes the host's place, so two slashes stand before it, where a drive letter has
    // three.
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

// Keys and groups are what they were when folders were read as playlists: a double quote in them
// became an apostrophe.
void TestMedia::videosOfWindowsPaths()
{
    const QList<FolderVideo> videos = folderVideos(
        "D:\\Videos\\",
        {"D:\\Videos\\a.MP4", "D:\\Videos\\Season 1\\Extras\\The_\"Cut\".mkv", "D:\\Videos\\S\\c d.mkv"},
        PathStyle::windows);
    // A file directly in the folder is grouped under the folder's own name, a deeper one under its
    // subfolders joined by " / ". The key is the path below the folder with forward slashes. Only
    // the key swaps the double quote; title and URI keep it.
    QCOMPARE(described(videos),
             (QStringList{"a | file:a.MP4 | Videos | file:///D:/Videos/a.MP4",
                          "The \"Cut\" | file:Season 1/Extras/The_'Cut'.mkv | Season 1 / Extras | "
                          "file:///D:/Videos/Season%201/Extras/The_%22Cut%22.mkv",
                          "c d | file:S/c d.mkv | S | file:///D:/Videos/S/c%20d.mkv"}));
}

void TestMedia::findVideosWalksTheTree()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    // The last extension counts, in either case: b.MP4 is a video and x.ts.part is not. Hidden
    // folders are searched too.
    for (const char* name : {"b.MP4", "A.mkv", "notes.txt", "S/c.mkv", "S/deep/er/d.webm",
                             "S/deep/er/x.ts.part", "t/E.avi", ".hidden/f.mov"}) {
        touch(root + "/" + name);
    }
    // Neither link may show up: following them would list A.mkv and the videos under S twice.
    QVERIFY(QFile::link(root + "/A.mkv", root + "/link.mkv"));
    QVERIFY(QFile::link(root + "/S", root + "/linked-folder"));

    // Trailing separators on the folder change nothing.
    const QStringList videos = findVideos(root + "//");
    // Letter case does not affect the order; sorted by character code, S would come before b.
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
    // QTemporaryDir lets only its owner in, so the root must be opened up too, or the other user
    // could not even reach "ok".
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    for (const QString& folder : {root, root + "/ok"}) {
        QVERIFY(QFile::setPermissions(folder, everyone));
    }
    QVERIFY(QFile::setPermissions(root + "/locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QStringList videos;
    // Root can enter a folder whatever its permissions, so as root the locked video would be
    // found.
    runUnprivileged([&] { videos = findVideos(root); });
    QCOMPARE(relativeTo(root, videos), QStringList{"ok/a.mkv"});
}

void TestMedia::videosOfAFolder()
{
    QTemporaryDir dir;
    // A named subfolder, because the group of a.MP4 is the folder's name and the temporary one is
    // random.
    const QString root = dir.filePath("Videos");
    touch(root + "/a.MP4");
    touch(root + "/b.txt");
    touch(root + "/Season 1/Extras/My.Show_01.mkv");

    // The URIs contain the temporary path, so the expected ones are built with QUrl.
    QCOMPARE(
        described(folderVideos(root, findVideos(root))),
        (QStringList{
            "a | file:a.MP4 | Videos | " + QUrl::fromLocalFile(root + "/a.MP4").toString(QUrl::FullyEncoded),
            "My Show 01 | file:Season 1/Extras/My.Show_01.mkv | Season 1 / Extras | " +
                QUrl::fromLocalFile(root + "/Season 1/Extras/My.Show_01.mkv").toString(QUrl::FullyEncoded)}));
}

QTEST_GUILESS_MAIN(TestMedia)
#include "tst_media.moc"
