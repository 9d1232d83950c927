/*
 * Checks that readMediaPlaylist either returns a copy of an HLS playlist with its addresses made
 * absolute, or returns nothing. The rows of read_data() give a text, the expected copy, the reload
 * time and whether the playlist has ended, and read() compares all of these. The rows of
 * refused_data() give texts for which refused() expects no result at all. Both resolve against the
 * same base address.
 */
#include "data/parsers/hls_media_playlist.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

// A relative address replaces the last path part and the query: seg41.ts becomes
// /live/ch1/seg41.ts on the same host, without token=abc.
const QUrl base(QStringLiteral("https://edge.example/live/ch1/index.m3u8?token=abc"));

} // namespace

class TestHlsMediaPlaylist : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void refused_data();
    void refused();
};

void TestHlsMediaPlaylist::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("copy");
    // The expected targetDuration after its limits, not the number written in the text.
    QTest::addColumn<int>("target"); // seconds
    QTest::addColumn<bool>("ended");

    QTest::newRow("live, relative addresses made absolute")
        << "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:6\n#EXT-X-MEDIA-SEQUENCE:41\n"
           "#EXTINF:6.0,\nseg41.ts\n#EXTINF:6.0,\n/other/seg42.ts?t=1\n#EXTINF:6.0,\n"
           "https://cdn.example/seg43.ts\n"
        << "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:6\n#EXT-X-MEDIA-SEQUENCE:41\n"
           "#EXTINF:6.0,\nhttps://edge.example/live/ch1/seg41.ts\n#EXTINF:6.0,\n"
           "https://edge.example/other/seg42.ts?t=1\n#EXTINF:6.0,\nhttps://cdn.example/seg43.ts\n"
        << 6 << false;
    // The three bytes are UTF-8 for U+FEFF, one character once in a QString. The copy drops it
    // along with the carriage returns and the blank line. Inside a tag only the quoted URI
    // changes; METHOD and IV stay as written.
    QTest::newRow("keys and maps, CR LF, byte order mark, blank lines, ended")
        << "\xEF\xBB\xBF#EXTM3U\r\n#EXT-X-TARGETDURATION:4\r\n\r\n"
           "#EXT-X-KEY:METHOD=AES-128,URI=\"keys/k1.bin\",IV=0x1\r\n#EXT-X-MAP:URI=\"init.mp4\"\r\n"
           "#EXTINF:4,\r\nseg1.m4s\r\n#EXT-X-ENDLIST\r\n"
        << "#EXTM3U\n#EXT-X-TARGETDURATION:4\n"
           "#EXT-X-KEY:METHOD=AES-128,URI=\"https://edge.example/live/ch1/keys/k1.bin\",IV=0x1\n"
           "#EXT-X-MAP:URI=\"https://edge.example/live/ch1/init.mp4\"\n"
           "#EXTINF:4,\nhttps://edge.example/live/ch1/seg1.m4s\n#EXT-X-ENDLIST\n"
        << 4 << true;
    QTest::newRow("no target duration: read every 10 s")
        << "#EXTM3U\n#EXTINF:2,\nseg.ts\n"
        << "#EXTM3U\n#EXTINF:2,\nhttps://edge.example/live/ch1/seg.ts\n"
        << 10 << false;
    // Only targetDuration is raised to 1; the copy keeps the 0 as written.
    QTest::newRow("a target of 0 is read each second") << "#EXTM3U\n#EXT-X-TARGETDURATION:0\n"
                                                       << "#EXTM3U\n#EXT-X-TARGETDURATION:0\n"
                                                       << 1 << false;
    // The limit of 60 must apply before any conversion to an integer, since converting a
    // floating-point value that does not fit is undefined in C++.
    QTest::newRow("a target past any integer is read each minute") << "#EXTM3U\n#EXT-X-TARGETDURATION:2e122\n"
                                                                   << "#EXTM3U\n#EXT-X-TARGETDURATION:2e122\n"
                                                                   << 60 << false;
    QTest::newRow("a target of a day is read each minute") << "#EXTM3U\n#EXT-X-TARGETDURATION:86400\n"
                                                           << "#EXTM3U\n#EXT-X-TARGETDURATION:86400\n"
                                                           << 60 << false;
}

void TestHlsMediaPlaylist::read()
{
    QFETCH(QString, text);
    QFETCH(QString, copy);
    QFETCH(int, target);
    QFETCH(bool, ended);

    const std::optional<HlsMediaPlaylist> playlist = readMediaPlaylist(text, base);
    // QVERIFY leaves the function on failure, so the lines below never dereference an empty
    // optional.
    QVERIFY(playlist);
    QCOMPARE(playlist->text, copy);
    QCOMPARE(playlist->targetDuration, std::chrono::seconds(target));
    QCOMPARE(playlist->ended, ended);
}

void TestHlsMediaPlaylist::refused_data()
{
    QTest::addColumn<QString>("text");

    // The header tag is present but not at the start, so finding it somewhere in the text is not
    // enough.
    QTest::newRow("not a playlist") << "<html><body>#EXTM3U</body></html>\n";
    QTest::newRow("empty") << "";
    // Complete addresses come through resolving against base unchanged, so their scheme has to be
    // checked. One bad address refuses the whole playlist, not just its line.
    QTest::newRow("a local segment") << "#EXTM3U\n#EXTINF:2,\nfile:///etc/shadow\n";
    QTest::newRow("a segment of another protocol") << "#EXTM3U\n#EXTINF:2,\nrtmp://h/live\n";
    QTest::newRow("a local key")
        << "#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"file:///k\"\n#EXTINF:2,\ns.ts\n";
    // The engine makes a playlist of its own for each variant and rendition it finds, wherever it
    // finds them.
    QTest::newRow("variants") << "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nv.m3u8\n";
    // The segment s.ts is acceptable by itself, so the refusal must come from the EXT-X-MEDIA tag.
    QTest::newRow("renditions")
        << "#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",NAME=\"x\",URI=\"a.m3u8\"\n#EXTINF:2,\ns.ts\n";
}

void TestHlsMediaPlaylist::refused()
{
    QFETCH(QString, text);
    QVERIFY(!readMediaPlaylist(text, base));
}

// Reading a playlist works on strings alone and needs no application object.
QTEST_APPLESS_MAIN(TestHlsMediaPlaylist)
#include "tst_hls_media_playlist.moc"
