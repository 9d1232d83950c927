/*
 * Checks three text helpers: the normal form of a name, the decision whether an address is a
 * recording or a live stream, and the last part of a folder path. Each has a table of rows and a
 * slot that compares one call per row. Two of the slots share their name with the function they
 * test and so call it with a leading ::.
 */
#include "core/folder_name.h"
#include "core/text.h"

#include <QtTest>

class TestText : public QObject {
    Q_OBJECT

private slots:
    void normalizeName_data();
    void normalizeName();
    void isVodUrl_data();
    void isVodUrl();
    void folderNames_data();
    void folderNames();
};

void TestText::normalizeName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalized");

    QTest::newRow("case, blanks at ends and between") << "  BBC   One HD "
                                                      << "bbc one hd";
    // Each run of white space becomes one blank, so "\r\n" gives a single blank, and the line
    // break at the end disappears.
    QTest::newRow("tabs and line breaks") << "Sky\tSports\r\n1\n"
                                          << "sky sports 1";
    // The byte order mark at the start goes, the no-break space, em space and blank in the middle
    // shrink to one blank, and the paragraph separator at the end is trimmed.
    QTest::newRow("unicode blanks") << QString::fromUtf8("\uFEFFKan\u00a0\u2003 11\u2029") << "kan 11";
    QTest::newRow("hebrew points removed") << QString::fromUtf8("כָּאן 11") << QString::fromUtf8("כאן 11");
    QTest::newRow("hebrew cantillation removed") << QString::fromUtf8("שָׁלוֹם֑") << QString::fromUtf8("שלום");
    // Guards the two rows above: removing the marks must not touch the letters, which share a
    // Unicode block with them.
    QTest::newRow("hebrew letters kept")
        << QString::fromUtf8("ערוץ הספורט") << QString::fromUtf8("ערוץ הספורט");
    QTest::newRow("cyrillic and greek lower-cased")
        << QString::fromUtf8("ПЕРВЫЙ ΚΑΝΑΛΙ") << QString::fromUtf8("первый καναλι");
    QTest::newRow("full mapping expands")
        << QString::fromUtf8("İSTANBUL") << QString::fromUtf8("i\u0307stanbul");
    QTest::newRow("only blanks") << " \t "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestText::normalizeName()
{
    QFETCH(QString, text);
    QFETCH(QString, normalized);
    QCOMPARE(::normalizeName(text), normalized);
}

void TestText::isVodUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("vod");

    QTest::newRow("http mkv any case") << "http://h/movies/film.MKV" << true;
    QTest::newRow("https mp4") << "https://h/a/b/clip.mp4?token=1" << true;
    // Over http the extension decides and .ts counts as live, while the same extension on a local
    // drive further down counts as a recording.
    QTest::newRow("http ts is live") << "http://h/live/u/p/123.ts" << false;
    QTest::newRow("no extension") << "http://h/live/u/p/123" << false;
    // Only the last path segment is searched for an extension; the query is left out as well, as
    // the m3u8 row shows.
    QTest::newRow("dot in an earlier segment") << "http://h/v1.mp4/stream" << false;
    QTest::newRow("m3u8 with mp4 in the query") << "http://h/index.m3u8?file=a.mp4" << false;
    QTest::newRow("unknown extension") << "http://h/playlist.m3u" << false;
    // A video extension counts for http and https, but not for rtsp.
    QTest::newRow("rtsp") << "rtsp://h/film.mp4" << false;
    QTest::newRow("udp") << "udp://@239.0.0.1:1234" << false;
    QTest::newRow("drive letter backslash") << "C:\\Movies\\a.avi" << true;
    QTest::newRow("drive letter slash") << "d:/x/stream.ts" << true;
    // Local and network paths count whatever their extension: this one ends in .txt and the next
    // has none.
    QTest::newRow("network path") << "\\\\server\\share\\a.txt" << true;
    QTest::newRow("absolute path") << "/home/u/a" << true;
    QTest::newRow("file address") << "file:///C:/a.mkv" << true;
    // Without a scheme, drive letter or leading separator the text is not taken as a local path,
    // even with a video extension.
    QTest::newRow("relative path") << "movies/a.mkv" << false;
    QTest::newRow("empty") << "" << false;
}

void TestText::isVodUrl()
{
    QFETCH(QString, address);
    QFETCH(bool, vod);
    QCOMPARE(::isVodUrl(address), vod);
}

void TestText::folderNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "/home/dana/Videos"
                           << "Videos";
    QTest::newRow("trailing separator") << "/home/dana/Videos/"
                                        << "Videos";
    // No path style is passed, so backslashes must be recognised as separators from the text
    // alone, including the one at the end.
    QTest::newRow("Windows") << "D:\\Media\\Films\\"
                             << "Films";
}

void TestText::folderNames()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(folderName(path), name);
}

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
