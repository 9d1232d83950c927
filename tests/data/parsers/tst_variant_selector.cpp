/*
 * Runs table-driven tests over the reading of HLS master playlists. Text and a base address go
 * into HlsVariantSelector::parse, which gives HlsVariant values; reducedMaster then takes the same
 * text and base with one of those values and writes a smaller playlist. The choice among variants
 * is tested apart from the parsing, on values made by hand, so a fault in one does not hide in the
 * other. The tables share a long master text and two base addresses, whose query strings show up
 * again in the expected addresses.
 */
#include "data/parsers/variant_selector.h"

#include <QtTest>

// QTest keeps table cells as QVariant, so the type must be known to the meta-type system before
// QList<HlsVariant> can be a column.
Q_DECLARE_METATYPE(HlsVariant)

namespace {

// Stands for a RESOLUTION that is absent or unreadable. It is not the same as a height of 0.
const std::optional<qint64> noHeight;

// Builds an expected result of parse(). The address must be given in its final, absolute form, and
// streamInf as the whole tag line without surrounding blanks. Both texts are read as UTF-8 because
// one row has digits outside ASCII.
HlsVariant variant(const char* uri, qint64 bandwidth, std::optional<qint64> height,
                   const char* streamInf = "")
{
    return {QUrl(QString::fromUtf8(uri)), bandwidth, height, QString::fromUtf8(streamInf)};
}

// A variant for choosing: only bandwidth and height matter, the address tells them apart.
HlsVariant candidate(int index, qint64 bandwidth, std::optional<qint64> height)
{
    return {QUrl(QStringLiteral("http://h/v%1.m3u8").arg(index)), bandwidth, height, QString()};
}

// The query is part of the test: token=t must turn up on relative addresses that have no query of
// their own.
const QUrl tokenBase(QStringLiteral("http://h/live/master.m3u8?token=t"));
// Base for the reducedMaster rows. Changing its path or token means changing the expected
// playlists too.
const QUrl edgeBase(QStringLiteral("https://edge.example/live/ch1/master.m3u8?token=abc"));

// A packager's master: two audio groups, subtitles, closed captions, a 4K top variant, comments.
const QString master = QString::fromUtf8(
    "#EXTM3U\n"
    "#EXT-X-VERSION:6\n"
    "#EXT-X-INDEPENDENT-SEGMENTS\n"
    "# packaged by the origin\n"
    "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aac-hi\",LANGUAGE=\"en\",NAME=\"English\",DEFAULT=YES,"
    "AUTOSELECT=YES,URI=\"audio/hi/en.m3u8\"\n"
    "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aac-hi\",LANGUAGE=\"he\",NAME=\"עברית\",AUTOSELECT=YES,"
    "URI=\"https://cdn.example/ch1/audio/hi/he.m3u8\"\n"
    "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aac-lo\",LANGUAGE=\"en\",NAME=\"English\",DEFAULT=YES,"
    "URI=\"audio/lo/en.m3u8\"\n"
    "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"subs\",LANGUAGE=\"en\",NAME=\"English\",URI=\"subs/en.m3u8\"\n"
    "#EXT-X-MEDIA:TYPE=CLOSED-CAPTIONS,GROUP-ID=\"cc\",LANGUAGE=\"en\",NAME=\"English\",INSTREAM-ID=\"CC1\"\n"
    "\n"
    "#EXT-X-STREAM-INF:BANDWIDTH=12000000,AVERAGE-BANDWIDTH=10000000,CODECS=\"avc1.640033,mp4a.40.2\","
    "RESOLUTION=3840x2160,FRAME-RATE=50.000,AUDIO=\"aac-hi\",SUBTITLES=\"subs\",CLOSED-CAPTIONS=\"cc\"\n"
    "video/2160.m3u8\n"
    "#EXT-X-STREAM-INF:BANDWIDTH=5000000,AVERAGE-BANDWIDTH=4500000,CODECS=\"avc1.640028,mp4a.40.2\","
    "RESOLUTION=1920x1080,FRAME-RATE=50.000,AUDIO=\"aac-hi\",SUBTITLES=\"subs\",CLOSED-CAPTIONS=\"cc\"\n"
    "video/1080.m3u8\n"
    "#EXT-X-STREAM-INF:BANDWIDTH=1500000,CODECS=\"avc1.4d401f,mp4a.40.2\",RESOLUTION=960x540,"
    "AUDIO=\"aac-lo\",CLOSED-CAPTIONS=NONE\n"
    "video/540.m3u8?q=low\n");

} // namespace

// QtTest runs the private slots and pairs each test with its table by name, so a test and its
// _data slot must be renamed together or QFETCH finds no data.
class TestVariantSelector : public QObject {
    Q_OBJECT

private slots:
    void select_data();
    void select();
    void parse_data();
    void parse();
    void recognise_data();
    void recognise();
    void reducedMaster_data();
    void reducedMaster();
};

// The rows pin down one rule: take the highest bandwidth among variants of at most 1080 lines, and
// if there are none, the lowest bandwidth of all. The earlier variant wins a tie.
void TestVariantSelector::select_data()
{
    QTest::addColumn<QList<HlsVariant>>("variants");
    QTest::addColumn<int>("chosen"); // index into variants, -1 for none

    // 2160 lines rule out the 12,000,000 variant, and of the remaining 5,000,000 and 3,000,000 the
    // larger wins, at index 1.
    QTest::newRow("best up to 1080") << QList{candidate(0, 12'000'000, 2160), candidate(1, 5'000'000, 1080),
                                              candidate(2, 3'000'000, 720)}
                                     << 1;
    // The limit is exact: one line over 1080 loses to a 720 variant with half the bandwidth.
    QTest::newRow("1081 lines is too tall")
        << QList{candidate(0, 6'000'000, 1081), candidate(1, 3'000'000, 720)} << 1;
    // With nothing inside the limit the order turns round, and 8,000,000 beats 12,000,000.
    QTest::newRow("only taller ones: the lightest")
        << QList{candidate(0, 12'000'000, 2160), candidate(1, 8'000'000, 1440)} << 1;
    // Indexes 1 and 2 tie at 8,000,000, so a later equal value must not replace the one already
    // found.
    QTest::newRow("only taller ones, equally light: the first")
        << QList{candidate(0, 12'000'000, 2160), candidate(1, 8'000'000, 1440), candidate(2, 8'000'000, 2160)}
        << 1;
    // An unknown height counts as within the limit, so 9,000,000 without a height beats 5,000,000
    // at 1080.
    QTest::newRow("no resolution is a candidate")
        << QList{candidate(0, 5'000'000, 1080), candidate(1, 9'000'000, noHeight)} << 1;
    // Height does not break a tie: the 720 variant stays chosen although a 1080 one of the same
    // bandwidth follows.
    QTest::newRow("equal bandwidths: the first")
        << QList{candidate(0, 5'000'000, 720), candidate(1, 5'000'000, 1080)} << 0;
    // A variant over the limit is still better than none.
    QTest::newRow("single tall variant") << QList{candidate(0, 20'000'000, 4320)} << 0;
    QTest::newRow("none") << QList<HlsVariant>{} << -1;
}

void TestVariantSelector::select()
{
    QFETCH(QList<HlsVariant>, variants);
    QFETCH(int, chosen);
    const std::optional<HlsVariant> selected = HlsVariantSelector::select(variants);
    QCOMPARE(selected.has_value(), chosen >= 0);
    if (selected) {
        // A failed QCOMPARE leaves the function, so this line is reached only when chosen is 0 or
        // more and at() gets no negative index.
        QCOMPARE(selected->uri, variants.at(chosen).uri);
    }
}

// Each row gives the playlist, the address it was read from and the variants in playlist order.
// Where a line has no readable BANDWIDTH the expected value is 0, while a missing height stays
// empty.
void TestVariantSelector::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QUrl>("base");
    QTest::addColumn<QList<HlsVariant>>("expected");

    // AVERAGE-BANDWIDTH ends in the name of the wanted attribute, so a plain text search would
    // read 100 instead of 200. The second variant has only the average and gets 0.
    QTest::newRow("average bandwidth is not bandwidth")
        << "#EXTM3U\n"
           "#EXT-X-STREAM-INF:AVERAGE-BANDWIDTH=100,BANDWIDTH=200,RESOLUTION=1280x720\n"
           "a.m3u8\n"
           "#EXT-X-STREAM-INF:AVERAGE-BANDWIDTH=100\n"
           "b.m3u8\n"
        << tokenBase
        << QList{variant("http://h/live/a.m3u8?token=t", 200, 720,
                         "#EXT-X-STREAM-INF:AVERAGE-BANDWIDTH=100,BANDWIDTH=200,RESOLUTION=1280x720"),
                 variant("http://h/live/b.m3u8?token=t", 0, noHeight,
                         "#EXT-X-STREAM-INF:AVERAGE-BANDWIDTH=100")};
    // The address is the first line after the tag that is neither blank nor begins with #. Blanks
    // around the tag and the address are trimmed, also in the streamInf that is kept.
    QTest::newRow("tags, comments and blank lines before the address")
        << "#EXTM3U\n"
           "  #EXT-X-STREAM-INF:BANDWIDTH=800000  \n"
           "\n"
           "   \n"
           "#EXT-X-PROGRAM-DATE-TIME:2024-01-01T00:00:00Z\n"
           "# backup follows\n"
           "  low/index.m3u8  \n"
        << tokenBase
        << QList{variant("http://h/live/low/index.m3u8?token=t", 800000, noHeight,
                         "#EXT-X-STREAM-INF:BANDWIDTH=800000")};
    // The first tag keeps its claim on the address: the result is one variant with bandwidth 1,
    // and the tag with 2 leaves no trace.
    QTest::newRow("a second STREAM-INF before the address is skipped like any tag")
        << "#EXT-X-STREAM-INF:BANDWIDTH=1\n#EXT-X-STREAM-INF:BANDWIDTH=2\nv.m3u8\n"
        << tokenBase
        << QList{variant("http://h/live/v.m3u8?token=t", 1, noHeight, "#EXT-X-STREAM-INF:BANDWIDTH=1")};
    // No CR may remain in the address or in streamInf, and a line holding only CR LF must count as
    // blank.
    QTest::newRow("CR LF line ends")
        << "#EXTM3U\r\n#EXT-X-STREAM-INF:BANDWIDTH=300,RESOLUTION=640x360\r\n\r\nsd.m3u8\r\n"
           "#EXT-X-STREAM-INF:BANDWIDTH=900,RESOLUTION=1920x1080\r\nhd.m3u8\r\n"
        << tokenBase
        << QList{variant("http://h/live/sd.m3u8?token=t", 300, 360,
                         "#EXT-X-STREAM-INF:BANDWIDTH=300,RESOLUTION=640x360"),
                 variant("http://h/live/hd.m3u8?token=t", 900, 1080,
                         "#EXT-X-STREAM-INF:BANDWIDTH=900,RESOLUTION=1920x1080")};
    // The first two addresses lie on the base's host without a query and take token=t. The third
    // is a full address elsewhere and gets nothing, and the fourth keeps k=1 without the token
    // being added.
    QTest::newRow("query carries over to relative addresses only")
        << "#EXT-X-STREAM-INF:BANDWIDTH=1\nv/720.m3u8\n"
           "#EXT-X-STREAM-INF:BANDWIDTH=2\n/other/720.m3u8\n"
           "#EXT-X-STREAM-INF:BANDWIDTH=3\nhttps://cdn.example/720.m3u8\n"
           "#EXT-X-STREAM-INF:BANDWIDTH=4\n720.m3u8?k=1\n"
        << tokenBase
        << QList{variant("http://h/live/v/720.m3u8?token=t", 1, noHeight, "#EXT-X-STREAM-INF:BANDWIDTH=1"),
                 variant("http://h/other/720.m3u8?token=t", 2, noHeight, "#EXT-X-STREAM-INF:BANDWIDTH=2"),
                 variant("https://cdn.example/720.m3u8", 3, noHeight, "#EXT-X-STREAM-INF:BANDWIDTH=3"),
                 variant("http://h/live/720.m3u8?k=1", 4, noHeight, "#EXT-X-STREAM-INF:BANDWIDTH=4")};
    // The base ends in a bare question mark. Its empty query must not leave a question mark on the
    // variant's address.
    QTest::newRow("no query to carry")
        << "#EXT-X-STREAM-INF:BANDWIDTH=1\nv.m3u8\n"
        << QUrl("http://h/live/master.m3u8?")
        << QList{variant("http://h/live/v.m3u8", 1, noHeight, "#EXT-X-STREAM-INF:BANDWIDTH=1")};
    // Relative paths start from the directory of the base: ../c/v.m3u8 seen from /a/b/ becomes
    // /a/c/v.m3u8.
    QTest::newRow("base after a redirect")
        << "#EXT-X-STREAM-INF:BANDWIDTH=1\n../c/v.m3u8\n"
        << QUrl("https://edge.example/a/b/master.m3u8")
        << QList{variant("https://edge.example/a/c/v.m3u8", 1, noHeight, "#EXT-X-STREAM-INF:BANDWIDTH=1")};
    // After the last tag come only a blank line and a comment, so the text ends before an address
    // is found and no variant with an empty address may appear.
    QTest::newRow("variant without address at the end dropped")
        << "#EXT-X-STREAM-INF:BANDWIDTH=1\nv.m3u8\n#EXT-X-STREAM-INF:BANDWIDTH=2\n\n# nothing more\n"
        << tokenBase
        << QList{variant("http://h/live/v.m3u8?token=t", 1, noHeight, "#EXT-X-STREAM-INF:BANDWIDTH=1")};
    // An unreadable number costs only its own value, not the variant. Twenty nines do not fit into
    // qint64 and give 0; digits outside ASCII are not accepted, so the second variant has
    // bandwidth 0 but still height 720.
    QTest::newRow("unreadable numbers")
        << QString::fromUtf8("#EXT-X-STREAM-INF:BANDWIDTH=99999999999999999999,RESOLUTION=1920x١٠٨٠\nv.m3u8\n"
                             "#EXT-X-STREAM-INF:BANDWIDTH=٥٠٠,RESOLUTION=1280x720\nw.m3u8\n")
        << tokenBase
        << QList{variant("http://h/live/v.m3u8?token=t", 0, noHeight,
                         "#EXT-X-STREAM-INF:BANDWIDTH=99999999999999999999,RESOLUTION=1920x١٠٨٠"),
                 variant("http://h/live/w.m3u8?token=t", 0, 720,
                         "#EXT-X-STREAM-INF:BANDWIDTH=٥٠٠,RESOLUTION=1280x720")};
    // {$path} becomes hd and {$token} takes its value from the base's query, with %2F left
    // encoded. The finished address has a query of its own, so x=1 and token are not carried over.
    QTest::newRow("variables the master defines, one from its own query")
        << "#EXTM3U\n"
           "#EXT-X-DEFINE:NAME=\"path\",VALUE=\"hd\"\n"
           "#EXT-X-DEFINE:QUERYPARAM=\"token\"\n"
           "#EXT-X-STREAM-INF:BANDWIDTH=1\n"
           "{$path}/prog_index.m3u8?auth={$token}\n"
        << QUrl("http://h/live/master.m3u8?x=1&token=a%2Fb")
        << QList{variant("http://h/live/hd/prog_index.m3u8?auth=a%2Fb", 1, noHeight,
                         "#EXT-X-STREAM-INF:BANDWIDTH=1")};
    // The blank after a comma must neither hide BANDWIDTH nor make AVERAGE-BANDWIDTH pass for it,
    // hence 40000 and 0. streamInf keeps the blanks as written.
    QTest::newRow("white space after a comma")
        << "#EXT-X-STREAM-INF:PROGRAM-ID=1, BANDWIDTH=40000, RESOLUTION=640x360\nhi.m3u8\n"
           "#EXT-X-STREAM-INF:PROGRAM-ID=1, AVERAGE-BANDWIDTH=100\nlo.m3u8\n"
        << tokenBase
        << QList{variant("http://h/live/hi.m3u8?token=t", 40000, 360,
                         "#EXT-X-STREAM-INF:PROGRAM-ID=1, BANDWIDTH=40000, RESOLUTION=640x360"),
                 variant("http://h/live/lo.m3u8?token=t", 0, noHeight,
                         "#EXT-X-STREAM-INF:PROGRAM-ID=1, AVERAGE-BANDWIDTH=100")};
    // With an http base, a variant whose address has the scheme file, data or rtmp is left out
    // whole. Of the six, 5 and 6 remain, in their order.
    QTest::newRow("a master from the web leads only to the web")
        << "#EXT-X-STREAM-INF:BANDWIDTH=1\nfile:///etc/shadow\n"
           "#EXT-X-STREAM-INF:BANDWIDTH=2\nfile:///home/me/tv/local.m3u8\n"
           "#EXT-X-STREAM-INF:BANDWIDTH=3\ndata:application/vnd.apple.mpegurl,x\n"
           "#EXT-X-STREAM-INF:BANDWIDTH=4\nrtmp://h/live\n"
           "#EXT-X-STREAM-INF:BANDWIDTH=5\nhttps://cdn.example/v.m3u8\n"
           "#EXT-X-STREAM-INF:BANDWIDTH=6\nv.m3u8\n"
        << tokenBase
        << QList{variant("https://cdn.example/v.m3u8", 5, noHeight, "#EXT-X-STREAM-INF:BANDWIDTH=5"),
                 variant("http://h/live/v.m3u8?token=t", 6, noHeight, "#EXT-X-STREAM-INF:BANDWIDTH=6")};
    // The scheme limit depends on the base: from a file address both a neighbouring file and an
    // http address are kept.
    QTest::newRow("a master on disk leads where it likes")
        << "#EXT-X-STREAM-INF:BANDWIDTH=1\nv.m3u8\n#EXT-X-STREAM-INF:BANDWIDTH=2\nhttp://h/v.m3u8\n"
        << QUrl("file:///home/me/tv/master.m3u8")
        << QList{variant("file:///home/me/tv/v.m3u8", 1, noHeight, "#EXT-X-STREAM-INF:BANDWIDTH=1"),
                 variant("http://h/v.m3u8", 2, noHeight, "#EXT-X-STREAM-INF:BANDWIDTH=2")};
    // Tag names are matched with their case, so the address below has no tag it could belong to.
    QTest::newRow("lower-case tag is no variant") << "#ext-x-stream-inf:BANDWIDTH=1\nv.m3u8\n"
                                                  << tokenBase << QList<HlsVariant>{};
    // seg1.ts follows an EXTINF line, and an address without a STREAM-INF before it is not a
    // variant.
    QTest::newRow("media playlist") << "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXTINF:6.0,\nseg1.ts\n"
                                    << tokenBase << QList<HlsVariant>{};
}

void TestVariantSelector::parse()
{
    QFETCH(QString, text);
    QFETCH(QUrl, base);
    QFETCH(QList<HlsVariant>, expected);
    const QList<HlsVariant> variants = HlsVariantSelector::parse(text, base);
    // Must come before the loop, which uses the index of variants on expected as well.
    QCOMPARE(variants.size(), expected.size());
    for (qsizetype i = 0; i < variants.size(); ++i) {
        QCOMPARE(variants[i].uri, expected[i].uri);
        QCOMPARE(variants[i].bandwidth, expected[i].bandwidth);
        // An empty height is compared as -1, a value no row expects as a real height, so empty and
        // 0 stay distinct.
        QCOMPARE(variants[i].height.value_or(-1), expected[i].height.value_or(-1));
        QCOMPARE(variants[i].streamInf, expected[i].streamInf);
    }
}

// The two answers are independent. isMaster needs a STREAM-INF tag; hasRenditions needs an audio
// EXT-X-MEDIA line that carries a URI.
void TestVariantSelector::recognise_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isMaster");
    QTest::addColumn<bool>("hasRenditions");

    QTest::newRow("media playlist") << "#EXTM3U\n#EXTINF:6.0,\nseg1.ts\n" << false << false;
    QTest::newRow("master with muxed audio") << "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nv.m3u8\n"
                                             << true << false;
    QTest::newRow("realistic master") << master << true << true;
    // Without a STREAM-INF the text is no master, yet its audio rendition is still reported.
    QTest::newRow("audio rendition with address, CR LF")
        << "#EXTM3U\r\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",URI=\"en.m3u8\"\r\n"
        << false << true;
    // An audio group without a URI has no playlist of its own to load, so it does not count.
    QTest::newRow("audio rendition inside the playlist")
        << "#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",NAME=\"Main\",DEFAULT=YES\n"
           "#EXT-X-STREAM-INF:BANDWIDTH=1,AUDIO=\"a\"\nv.m3u8\n"
        << true << false;
    // The URI belongs to the subtitles line. A search that ran on past the line end would wrongly
    // credit it to the audio line.
    QTest::newRow("address on another rendition's line")
        << "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\"\n#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"s\",URI=\"s."
           "m3u8\"\n"
        << false << false;
    QTest::newRow("lower-case tags")
        << "#ext-x-media:TYPE=AUDIO,URI=\"en.m3u8\"\n#ext-x-stream-inf:BANDWIDTH=1\nv.m3u8\n"
        << false << false;
}

void TestVariantSelector::recognise()
{
    QFETCH(QString, text);
    QFETCH(bool, isMaster);
    QFETCH(bool, hasRenditions);
    QCOMPARE(HlsVariantSelector::isMaster(text), isMaster);
    QCOMPARE(HlsVariantSelector::hasRenditions(text), hasRenditions);
}

// The expected text holds the general header tags, the audio and caption lines of the chosen
// variant's groups, its STREAM-INF line and its address. Addresses come out absolute, since the
// result is no longer read from the original location.
void TestVariantSelector::reducedMaster_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chosen"); // index into the parsed variants
    QTest::addColumn<QString>("expected");

    // Derived from master for its second variant: the comment, the aac-lo and subtitle lines and
    // the SUBTITLES attribute are gone. Relative addresses gain token=abc; the one on cdn.example
    // does not.
    const QString fullHd = QString::fromUtf8(
        "#EXTM3U\n"
        "#EXT-X-VERSION:6\n"
        "#EXT-X-INDEPENDENT-SEGMENTS\n"
        "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aac-hi\",LANGUAGE=\"en\",NAME=\"English\",DEFAULT=YES,"
        "AUTOSELECT=YES,URI=\"https://edge.example/live/ch1/audio/hi/en.m3u8?token=abc\"\n"
        "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aac-hi\",LANGUAGE=\"he\",NAME=\"עברית\",AUTOSELECT=YES,"
        "URI=\"https://cdn.example/ch1/audio/hi/he.m3u8\"\n"
        "#EXT-X-MEDIA:TYPE=CLOSED-CAPTIONS,GROUP-ID=\"cc\",LANGUAGE=\"en\",NAME=\"English\",INSTREAM-ID="
        "\"CC1\"\n"
        "#EXT-X-STREAM-INF:BANDWIDTH=5000000,AVERAGE-BANDWIDTH=4500000,CODECS=\"avc1.640028,mp4a.40.2\","
        "RESOLUTION=1920x1080,FRAME-RATE=50.000,AUDIO=\"aac-hi\",CLOSED-CAPTIONS=\"cc\"\n"
        "https://edge.example/live/ch1/video/1080.m3u8?token=abc\n");
    QTest::newRow("audio group and captions kept, subtitles dropped") << master << 1 << fullHd;
    // Output lines end in LF whatever the input uses, so the same expected text serves again.
    QTest::newRow("CR LF input") << QString(master).replace("\n", "\r\n") << 1 << fullHd;
    // Index 2 is the 540 variant. NONE names no group, so no caption line is written, and q=low
    // stays while the audio address, having no query, takes the token.
    QTest::newRow("captions NONE, own query kept")
        << master << 2
        << QString::fromUtf8(
               "#EXTM3U\n"
               "#EXT-X-VERSION:6\n"
               "#EXT-X-INDEPENDENT-SEGMENTS\n"
               "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aac-lo\",LANGUAGE=\"en\",NAME=\"English\",DEFAULT=YES,"
               "URI=\"https://edge.example/live/ch1/audio/lo/en.m3u8?token=abc\"\n"
               "#EXT-X-STREAM-INF:BANDWIDTH=1500000,CODECS=\"avc1.4d401f,mp4a.40.2\",RESOLUTION=960x540,"
               "AUDIO=\"aac-lo\",CLOSED-CAPTIONS=NONE\n"
               "https://edge.example/live/ch1/video/540.m3u8?q=low\n");
    // The file: rendition goes although its group matches. The DEFINE line is not needed once
    // {$token} has been replaced by abc from the base, and SUBTITLES goes together with its comma.
    // Blanks after the other commas stay.
    QTest::newRow("renditions off the web dropped, lenient attributes, variables")
        << QStringLiteral(
               "#EXTM3U\n"
               "#EXT-X-DEFINE:QUERYPARAM=\"token\"\n"
               "#EXT-X-MEDIA:TYPE=AUDIO, GROUP-ID=\"a\", NAME=\"Local\", URI=\"file:///etc/shadow\"\n"
               "#EXT-X-MEDIA:TYPE=AUDIO, GROUP-ID=\"a\", NAME=\"Main\", URI=\"en.m3u8?t={$token}\"\n"
               "#EXT-X-STREAM-INF:PROGRAM-ID=1, BANDWIDTH=40000, AUDIO=\"a\", SUBTITLES=\"s\"\n"
               "video/1080.m3u8\n")
        << 0
        << QStringLiteral("#EXTM3U\n"
                          "#EXT-X-MEDIA:TYPE=AUDIO, GROUP-ID=\"a\", NAME=\"Main\", "
                          "URI=\"https://edge.example/live/ch1/en.m3u8?t=abc\"\n"
                          "#EXT-X-STREAM-INF:PROGRAM-ID=1, BANDWIDTH=40000, AUDIO=\"a\"\n"
                          "https://edge.example/live/ch1/video/1080.m3u8?token=abc\n");

    // A master naming a thousand renditions of its group makes the player read 16 of them.
    QString many = QStringLiteral("#EXTM3U\n");
    // Starts as a copy of the header line, so it ends up as the expected output without its last
    // two lines.
    QString first16 = many;
    for (int i = 0; i < 1000; ++i) {
        // Addresses are already absolute, so a kept line comes out as it went in and the same
        // string can serve as input and expectation. arg() fills both %1 places with the same
        // number.
        const QString rendition =
            QStringLiteral("#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",NAME=\"%1\",URI=\"https://h/a%1.m3u8\"\n")
                .arg(i);
        many += rendition;
        // Keeps indexes 0 to 15; the other 984 lines appear only in the input.
        if (i < 16) {
            first16 += rendition;
        }
    }
    const QString streamInf =
        QStringLiteral("#EXT-X-STREAM-INF:BANDWIDTH=40000,AUDIO=\"a\"\nhttps://h/v.m3u8\n");
    QTest::newRow("the first 16 renditions") << many + streamInf << 0 << first16 + streamInf;
}

void TestVariantSelector::reducedMaster()
{
    QFETCH(QString, text);
    QFETCH(int, chosen);
    QFETCH(QString, expected);
    // chosen counts the variants parse() returns, not the STREAM-INF lines, so both calls need the
    // same text and base.
    const QList<HlsVariant> variants = HlsVariantSelector::parse(text, edgeBase);
    // Stops a row with too large an index here, before at() would abort the whole run.
    QVERIFY(chosen < variants.size());
    QCOMPARE(HlsVariantSelector::reducedMaster(text, edgeBase, variants.at(chosen)), expected);
}

// The tested calls are static and need no event loop, so no application object is made. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestVariantSelector)
#include "tst_variant_selector.moc"
