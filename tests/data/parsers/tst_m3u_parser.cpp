/*
 * Feeds playlists to M3uParser one line at a time and checks the entries it returns, how many it
 * skipped and the guide address it found. An entry comes back from addLine() on its address line,
 * built from what the lines before it left in the parser, so every row starts with a new parser.
 * The data functions cover the playlist syntax, the headers written after a bar in an address, and
 * how addresses resolve against the place the list came from. The last test compares processor
 * times to show that reading attributes does not slow down with the square of their number.
 */
#include "data/parsers/m3u_parser.h"

#include <QtTest>
#include <time.h>

namespace {

// The processor time this thread has used.
qint64 threadNanoseconds()
{
    // Zeroed, so if the clock cannot be read every time is 0, the measured difference is 0 and the
    // test's check for times above 0 fails.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // The seconds are widened before the multiplication, which would overflow a 32-bit time_t
    // after two seconds.
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

QString field(const std::optional<QString>& value)
{
    // A value that is present but empty gives an empty text, not "-", so the rows can tell the two
    // apart.
    return value.value_or(QStringLiteral("-"));
}

QString field(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QStringLiteral("-");
}

// name|url|tvgId|logo|group|number|userAgent|referer|catchup|catchupDays|catchupSource
QString describe(const M3uEntry& e)
{
    // otherHeaders is left out here; headerSuffix() checks it.
    return QStringList{e.name,
                       e.url,
                       field(e.tvgId),
                       field(e.logo),
                       field(e.group),
                       field(e.number),
                       field(e.userAgent),
                       field(e.referer),
                       field(e.catchup),
                       field(e.catchupDays),
                       field(e.catchupSource)}
        .join(QLatin1Char('|'));
}

// An entry with only a name and an address.
QString plain(const QString& name, const QString& url)
{
    // Nine dashes for the nine optional fields. A field added to describe() needs one more here
    // and in the rows written out in full.
    return name + QLatin1Char('|') + url + QStringLiteral("|-|-|-|-|-|-|-|-|-");
}

} // namespace

class TestM3uParser : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void headerSuffix_data();
    void headerSuffix();
    void origins_data();
    void origins();
    void attributeScanStaysLinear();
};

void TestM3uParser::parse_data()
{
    QTest::addColumn<QString>("playlist"); // lines separated by \n
    QTest::addColumn<QStringList>("entries");
    // The rows must write 0LL: QtTest checks the type of each value against its column, and a
    // plain 0 is an int, not a qint64.
    QTest::addColumn<qint64>("skipped");
    QTest::addColumn<QString>("epgUrl"); // "-" for none

    QTest::newRow("byte-order mark before the header")
        << "\uFEFF#EXTM3U url-tvg=\"http://g/a.xml\"\n#EXTINF:-1,One\nhttp://s/1"
        << QStringList{plain("One", "http://s/1")} << 0LL << "http://g/a.xml";
    QTest::newRow("lower-case directives")
        << "#extm3u x-tvg-url=\"http://g/b.xml\"\n#extinf:-1 tvg-id=\"one.uk\",One\n#extgrp:News\nhttp://s/1"
        << QStringList{"One|http://s/1|one.uk|-|News|-|-|-|-|-|-"} << 0LL << "http://g/b.xml";
    // The title starts after the first comma outside quotes and keeps its own commas. As there is
    // a title, tvg-name is not used.
    QTest::newRow("comma inside quotes")
        << "#EXTINF:-1 group-title=\"News, Sports\" tvg-name=\"N\",Title, with comma\nhttp://s/1"
        << QStringList{"Title, with comma|http://s/1|-|-|News, Sports|-|-|-|-|-|-"} << 0LL << "-";
    QTest::newRow("no comma: tvg-name, then the address")
        << "#EXTINF:-1 tvg-name=\"Named\"\nhttp://s/1\n#EXTINF:-1\nhttp://s/2"
        << QStringList{plain("Named", "http://s/1"), plain("http://s/2", "http://s/2")} << 0LL << "-";
    // A title of only spaces or tabs counts as empty.
    QTest::newRow("empty title falls back")
        << "#EXTINF:-1 tvg-name=\"TN\",   \nhttp://s/1\n#EXTINF:-1,\t\nhttp://s/2"
        << QStringList{plain("TN", "http://s/1"), plain("http://s/2", "http://s/2")} << 0LL << "-";
    // EXTINF starts a new entry and throws away the group waiting before it, which counts as one
    // skipped. With no EXTINF in between, as in the "Loose" row below, the group is kept.
    QTest::newRow("EXTGRP before EXTINF is lost") << "#EXTGRP:Before\n#EXTINF:-1,One\nhttp://s/1"
                                                  << QStringList{plain("One", "http://s/1")} << 1LL << "-";
    // The first entry has no group-title and takes the EXTGRP value with its spaces trimmed.
    QTest::newRow("EXTGRP after EXTINF, group-title wins")
        << "#EXTINF:-1,One\n#EXTGRP: After \nhttp://s/1\n#EXTINF:-1 "
           "group-title=\"Attr\",Two\n#EXTGRP:After\nhttp://s/2"
        << QStringList{"One|http://s/1|-|-|After|-|-|-|-|-|-", "Two|http://s/2|-|-|Attr|-|-|-|-|-|-"} << 0LL
        << "-";
    QTest::newRow("EXTGRP alone gives its group to a bare address")
        << "#EXTGRP:Loose\nhttp://s/1" << QStringList{"http://s/1|http://s/1|-|-|Loose|-|-|-|-|-|-"} << 0LL
        << "-";
    // The second EXTINF replaces the first, which never got an address and counts as skipped.
    QTest::newRow("two EXTINF in a row") << "#EXTINF:-1,First\n#EXTINF:-1,Second\nhttp://s/1"
                                         << QStringList{plain("Second", "http://s/1")} << 1LL << "-";
    // Without an origin this address is not complete. It still uses up the EXTINF before it, so
    // the next address gets no title and is named after itself. Both lines together count as one
    // skipped.
    QTest::newRow("address without scheme") << "#EXTINF:-1,One\nexample.com/live/1.ts\nhttp://s/2"
                                            << QStringList{plain("http://s/2", "http://s/2")} << 1LL << "-";
    QTest::newRow("capital scheme kept")
        << "#EXTINF:-1,Cam\nRTSP://Cam.local/Stream" << QStringList{plain("Cam", "RTSP://Cam.local/Stream")}
        << 0LL << "-";
    // Seven addresses give six entries: ftp is not accepted and counts as skipped.
    QTest::newRow("every scheme") << "rtmp://a\nrtmps://b\nudp://@c\nrtp://d\nmms://e\nfile:///f.mkv\nftp://g"
                                  << QStringList{plain("rtmp://a", "rtmp://a"),
                                                 plain("rtmps://b", "rtmps://b"),
                                                 plain("udp://@c", "udp://@c"),
                                                 plain("rtp://d", "rtp://d"),
                                                 plain("mms://e", "mms://e"),
                                                 plain("file:///f.mkv", "file:///f.mkv")}
                                  << 1LL << "-";
    QTest::newRow("url-tvg list gives the first")
        << "#EXTM3U url-tvg=\" http://g/1.xml , http://g/2.xml\"" << QStringList{} << 0LL << "http://g/1.xml";
    // An empty guide attribute does not hide the other one, unlike an empty tvg-chno in the
    // channel number row.
    QTest::newRow("empty url-tvg, x-tvg-url set")
        << "#EXTM3U url-tvg=\"\" x-tvg-url=\"http://g/x.xml\"" << QStringList{} << 0LL << "http://g/x.xml";
    // A header without a guide leaves the place open for a later header. Once a guide is found,
    // later headers do not replace it.
    QTest::newRow("first header with a guide wins")
        << "#EXTM3U\n#EXTM3U url-tvg=\"http://g/a.xml\"\n#EXTM3U url-tvg=\"http://g/b.xml\"" << QStringList{}
        << 0LL << "http://g/a.xml";
    // A: an empty tvg-chno still hides channel-number, so there is no number. B: channel-number
    // serves when tvg-chno is missing. C: a value without quotes ends at the comma. D: x1 is not a
    // number and gives none, but the entry stays.
    QTest::newRow("channel numbers") << "#EXTINF:-1 tvg-chno=\"\" channel-number=\"7\",A\nhttp://s/1\n"
                                        "#EXTINF:-1 channel-number=\"7\",B\nhttp://s/2\n"
                                        "#EXTINF:-1 tvg-chno=12,C\nhttp://s/3\n"
                                        "#EXTINF:-1 tvg-chno=\"x1\",D\nhttp://s/4"
                                     << QStringList{plain("A", "http://s/1"),
                                                    "B|http://s/2|-|-|-|7|-|-|-|-|-",
                                                    "C|http://s/3|-|-|-|12|-|-|-|-|-",
                                                    plain("D", "http://s/4")}
                                     << 0LL << "-";
    QTest::newRow("trailing EXTINF is dropped at close")
        << "#EXTINF:-1,One\nhttp://s/1\n#EXTINF:-1,Two" << QStringList{plain("One", "http://s/1")} << 1LL
        << "-";
    // Option lines replace the attributes of the EXTINF line. Spaces around the name and the value
    // are trimmed. An option without a name or with an unknown one is ignored and does not count
    // as skipped.
    QTest::newRow("option lines set user agent and referer")
        << "#EXTINF:-1 user-agent=\"AttrUA\" referer=\"http://attr/\",One\n"
           "#EXTVLCOPT:http-user-agent=VLC/3.0 (X11)\n#EXTVLCOPT: http-referer = http://r/ \n"
           "#EXTVLCOPT:=ignored\n#EXTVLCOPT:network-caching=1000\nhttp://s/1"
        << QStringList{"One|http://s/1|-|-|-|-|VLC/3.0 (X11)|http://r/|-|-|-"} << 0LL << "-";
    // Only the outer pair goes, so a doubled quote leaves one pair standing. Both ends must be the
    // same kind: a double quote closed by a single one stays as written.
    QTest::newRow("one pair of quotes around an option value is dropped")
        << "#EXTINF:-1,One\n#EXTVLCOPT:http-user-agent=\"QuotedUA/2.0\"\n#EXTVLCOPT:http-referrer='http://r/"
           "'\n"
           "http://s/1\n#EXTINF:-1,Two\n#EXTVLCOPT:http-user-agent=\"\"Twice\"\"\n"
           "#EXTVLCOPT:http-referrer=\"unpaired'\nhttp://s/2"
        << QStringList{"One|http://s/1|-|-|-|-|QuotedUA/2.0|http://r/|-|-|-",
                       "Two|http://s/2|-|-|-|-|\"Twice\"|\"unpaired'|-|-|-"}
        << 0LL << "-";
    QTest::newRow("attributes as fallbacks")
        << "#EXTINF:-1 http-user-agent=\"UA2\" http-referrer=\"http://r2/\" logo=\"http://l/2.png\" "
           "catchup-type=\"shift\" catchup-days=\"3\" catchup-source=\"?utc={utc}\",One\nhttp://s/1"
        << QStringList{"One|http://s/1|-|http://l/2.png|-|-|UA2|http://r2/|shift|3|?utc={utc}"} << 0LL << "-";
    // tvg-logo and catchup are present, so logo and catchup-type are not used. A catchup-days that
    // is not a number gives none without costing the entry.
    QTest::newRow("attribute forms") << "#EXTINF:-1 TVG-ID = abc tvg-id=\"def\" tvg-logo=\"http://l/1.png\" "
                                        "logo=\"x\" catchup=\"default\" "
                                        "catchup-type=\"shift\" catchup-days=\"x\",One\nhttp://s/1"
                                     << QStringList{"One|http://s/1|def|http://l/1.png|-|-|-|-|default|-|-"}
                                     << 0LL << "-";
    QTest::newRow("empty tvg-id is none")
        << "#EXTINF:-1 tvg-id=\"\",One\nhttp://s/1" << QStringList{plain("One", "http://s/1")} << 0LL << "-";
    // Lines between EXTINF and its address do not break the pair, and neither comments nor blank
    // lines count as skipped.
    QTest::newRow("comments and blank lines change nothing")
        << "#EXTM3U\n\n#EXTINF:-1,One\n# a comment\n#EXT-X-SESSION-DATA:x\n   \nhttp://s/1"
        << QStringList{plain("One", "http://s/1")} << 0LL << "-";
    // On a later line the mark is an ordinary character, so the line does not start with a scheme
    // and is skipped.
    QTest::newRow("byte-order mark only on the first line")
        << "#EXTM3U\n\uFEFFhttp://s/1" << QStringList{} << 1LL << "-";
}

void TestM3uParser::parse()
{
    QFETCH(QString, playlist);
    QFETCH(QStringList, entries);
    QFETCH(qint64, skipped);
    QFETCH(QString, epgUrl);

    M3uParser parser;
    QStringList parsed;
    // split() keeps empty parts, so blank lines reach the parser too.
    for (const QString& line : playlist.split(QLatin1Char('\n'))) {
        if (const auto entry = parser.addLine(line)) {
            parsed << describe(*entry);
        }
    }
    // An EXTINF still waiting for its address is counted only by close(), so this must come before
    // skipped() is read: the row with the trailing EXTINF expects 1.
    parser.close();
    QCOMPARE(parsed, entries);
    QCOMPARE(parser.skipped(), skipped);
    QCOMPARE(parser.epgUrl().value_or(QStringLiteral("-")), epgUrl);
}

void TestM3uParser::headerSuffix_data()
{
    QTest::addColumn<QString>("playlist"); // lines separated by \n, one entry
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("userAgent");    // "-" for none
    QTest::addColumn<QString>("referer");      // "-" for none
    QTest::addColumn<QString>("otherHeaders"); // "Name: Value" lines

    QTest::newRow("user agent and referer after the bar")
        << "http://s/a.ts|User-Agent=UA/1.0&Referer=http://ref/"
        << "http://s/a.ts"
        << "UA/1.0"
        << "http://ref/"
        << "";
    // A pair divides at its first equals sign, so the cookie's value is a%3D1;b=2, decoded to
    // a=1;b=2. REFERRER is taken as the referer, and the fields with no place of their own keep
    // their order.
    QTest::newRow("percent-encoded values, names in any case, other fields in order")
        << "#EXTINF:-1,One\nhttp://s/a.ts|user-agent=Mozilla%2F5.0%20(X11)&REFERRER=http://r/"
           "&Origin=http://o.test&Cookie=a%3D1;b=2"
        << "http://s/a.ts"
        << "Mozilla/5.0 (X11)"
        << "http://r/"
        << "Origin: http://o.test\nCookie: a=1;b=2";
    // The address line is read last, yet its user agent must not replace the one from the option
    // line. No option line sets a referer, so there the bar wins over the attribute.
    QTest::newRow("an option line wins over the bar, the bar over attributes")
        << "#EXTINF:-1 user-agent=\"Attr\" referer=\"http://attr/\",One\n#EXTVLCOPT:http-user-agent=Vlc\n"
           "http://s/a.ts|User-Agent=Bar&Referer=http://bar/"
        << "http://s/a.ts"
        << "Vlc"
        << "http://bar/"
        << "";
    // ZZ is not hexadecimal and the last %4 has only one digit, so both stay, while %2F between
    // them becomes a slash.
    QTest::newRow("a % that starts no escape stays as written")
        << "http://s/a.ts|User-Agent=%ZZ%2F1%4&Referer=http://r/?q=100%"
        << "http://s/a.ts"
        << "%ZZ/1%4"
        << "http://r/?q=100%"
        << "";
    // Decoded, the cookie would hold a line break and start a header of its own, so the whole pair
    // is dropped, not cut short. X-Token and x-token are one name: the first spelling stays with
    // the last value. The closing & adds nothing.
    QTest::newRow("line breaks and empty values are left out, a later pair replaces")
        << "http://s/a.ts|Cookie=a%0D%0AX-Evil: 1&Origin=&X-Token=1&x-token=2&"
        << "http://s/a.ts"
        << "-"
        << "-"
        << "X-Token: 2";
    // The 2 after the bar has no equals sign, so the bar belongs to the address.
    QTest::newRow("no list of pairs after the bar: the address stays whole") << "http://s/play?ids=1|2"
                                                                             << "http://s/play?ids=1|2"
                                                                             << "-"
                                                                             << "-"
                                                                             << "";
    // There is an equals sign here, but HTTP allows no space in a header name.
    QTest::newRow("a name that is no header name: the address stays whole") << "http://s/play?a=1|b c=2"
                                                                            << "http://s/play?a=1|b c=2"
                                                                            << "-"
                                                                            << "-"
                                                                            << "";
}

void TestM3uParser::headerSuffix()
{
    QFETCH(QString, playlist);
    QFETCH(QString, url);
    QFETCH(QString, userAgent);
    QFETCH(QString, referer);
    QFETCH(QString, otherHeaders);

    M3uParser parser;
    std::optional<M3uEntry> entry;
    for (const QString& line : playlist.split(QLatin1Char('\n'))) {
        if (auto parsed = parser.addLine(line)) {
            entry = parsed;
        }
    }
    // Stops the test before the lines below dereference an empty optional.
    QVERIFY(entry);
    QCOMPARE(entry->url, url);
    if (!playlist.startsWith(QLatin1Char('#'))) {
        QCOMPARE(entry->name, url); // no title: the address, without what followed the bar
    }
    QCOMPARE(field(entry->userAgent), userAgent);
    QCOMPARE(field(entry->referer), referer);
    QCOMPARE(headersText(entry->otherHeaders), otherHeaders);
}

void TestM3uParser::origins_data()
{
    QTest::addColumn<QString>("origin"); // "none", "address" or "folder"
    QTest::addColumn<QString>("lines");  // address lines, one per entry
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<qint64>("skipped");

    // Eight addresses, so entries and skipped add up to 8 in each row that uses them: 2 and 6, 6
    // and 2, 7 and 1. The line feed at the end gives one more, empty line, which counts as
    // neither.
    const QString entries = "stream/chunklist.m3u8\n../up.ts\n//cdn.test/x.ts?a=1\n/abs/path.ts\n"
                            "film.mkv\nfile:///etc/passwd\nhttp://s.test/1\njavascript:alert(1)\n";
    QTest::newRow("without an origin only complete addresses")
        << "none" << entries << QStringList{"file:///etc/passwd", "http://s.test/1"} << 6LL;
    // Relative names replace list.m3u and its query, and a leading // takes only the scheme from
    // the list's address. The two skipped are the file: and javascript: addresses: a list from the
    // web may not name local files.
    QTest::newRow("from the web: relative to the list, never local")
        << "address" << entries
        << QStringList{"http://lists.test/iptv/stream/chunklist.m3u8",
                       "http://lists.test/up.ts",
                       "http://cdn.test/x.ts?a=1",
                       "http://lists.test/abs/path.ts",
                       "http://lists.test/iptv/film.mkv",
                       "http://s.test/1"}
        << 2LL;
    // Here the same lines are paths. The double slash before cdn.test collapses to one, and the
    // question mark is part of a file name, so it is written %3F and does not start a query. A
    // complete file: address is accepted from a local list.
    QTest::newRow("from a file: files under its folder, and absolute paths")
        << "folder" << entries
        << QStringList{"file:///home/me/lists/stream/chunklist.m3u8",
                       "file:///home/me/up.ts",
                       "file:///cdn.test/x.ts%3Fa=1",
                       "file:///abs/path.ts",
                       "file:///home/me/lists/film.mkv",
                       "file:///etc/passwd",
                       "http://s.test/1"}
        << 1LL;
    // The last line ends in a dot with nothing after it, which is no extension either.
    QTest::newRow("stray text and names without an extension are no files")
        << "folder"
        << "not an address\nlive/12345\nstray text.\n"
        << QStringList{} << 3LL;
    // Qt reads a path that starts with a colon as one of its built-in resources. Here the colon
    // has to become a folder name under the list's folder.
    QTest::newRow("a name starting with a colon is no resource path")
        << "folder"
        << "://x/clip.ts\n"
        << QStringList{"file:///home/me/lists/:/x/clip.ts"} << 0LL;
    // The bar and what follows are split off before the address is judged: the first line still
    // resolves, and the second is still refused as a local file.
    QTest::newRow("what follows a bar is no part of the place")
        << "address"
        << "stream/x.m3u8|Referer=http://r/\nfile:///etc/passwd|User-Agent=x\n"
        << QStringList{"http://lists.test/iptv/stream/x.m3u8"} << 1LL;
    // From the web a name with a plain space is skipped, while the same name written with %20 is
    // accepted.
    QTest::newRow("spaces only in file names")
        << "address"
        << "My Films/film.mkv\nMy%20Films/film.mkv\n"
        << QStringList{"http://lists.test/iptv/My%20Films/film.mkv"} << 1LL;
    // Each Hebrew letter is two bytes in UTF-8 and so becomes two escapes, %D7%A1 for the first.
    QTest::newRow("names with spaces and non-Latin letters become file addresses")
        << "folder"
        << "My Films/סרט.mkv\n"
        << QStringList{"file:///home/me/lists/My%20Films/%D7%A1%D7%A8%D7%98.mkv"} << 0LL;
}

void TestM3uParser::origins()
{
    QFETCH(QString, origin);
    QFETCH(QString, lines);
    QFETCH(QStringList, urls);
    QFETCH(qint64, skipped);

    // Left as it is for "none": neither an address nor a folder to resolve against.
    PlaylistOrigin place;
    if (origin == QLatin1String("address")) {
        place.address = QUrl(QStringLiteral("http://lists.test/iptv/list.m3u?user=me"));
    } else if (origin == QLatin1String("folder")) {
        place.folder = QStringLiteral("/home/me/lists");
    }
    M3uParser parser(place);
    QStringList parsed;
    for (const QString& line : lines.split(QLatin1Char('\n'))) {
        if (const auto entry = parser.addLine(line)) {
            parsed << entry->url;
        }
    }
    QCOMPARE(parsed, urls);
    // No close() is needed first: these rows hold no EXTINF that could still be waiting for an
    // address.
    QCOMPARE(parser.skipped(), skipped);
}

void TestM3uParser::attributeScanStaysLinear()
{
    // One entry whose information line holds `count` distinct names; the fastest of three runs, in
    // the time this thread ran, which other programs on a busy machine do not stretch.
    const auto parseTime = [](int count) {
        QString text = QStringLiteral("#EXTINF:-1");
        for (int i = 0; i < count; ++i) {
            text += QStringLiteral(" a%1=\"v%1\"").arg(i);
        }
        // The one name the parser looks for comes after all the others, so finding its value shows
        // that the whole line was read.
        text += QStringLiteral(" tvg-id=\"last\",Name\nhttp://s/1\n");
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run) {
            // A new parser for each run, so nothing is carried over from the one before.
            M3uParser parser;
            const qint64 started = threadNanoseconds();
            std::optional<M3uEntry> entry;
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                if (auto completed = parser.addLine(line)) {
                    entry = std::move(completed);
                }
            }
            // The clock is read before the entry is checked, so the check is not part of the
            // measured time. Splitting the text is, but that grows only in step with its length.
            best = std::min(best, threadNanoseconds() - started);
            if (!entry || entry->tvgId != QStringLiteral("last")) {
                // A wrong or missing entry gives -1, which fails the check for times above 0. The
                // cast keeps the type equal to that of best, as a lambda without a stated return
                // type requires.
                return qint64(-1);
            }
        }
        return best;
    };
    const qint64 small = parseTime(2'000);
    const qint64 large = parseTime(20'000);
    // Also keeps a small of 0 or -1 out of the comparison below, where it would make the bound
    // meaningless.
    QVERIFY(small > 0 && large > 0);
    // Ten times the names: about ten times the work, where a scan of the names seen so far for
    // every new one takes a hundred times.
    QVERIFY2(large < 35 * small, qPrintable(QStringLiteral("%1 ns, then %2 ns").arg(small).arg(large)));
}

QTEST_GUILESS_MAIN(TestM3uParser)
#include "tst_m3u_parser.moc"
