/*
 * Checks which named addresses are read out of a source list text, and how an address that brings
 * no name gets one. Qt Test runs each _data slot first to fill a table, then calls the slot of the
 * same name once per row. The parse rows go from JSON through plain lines to the address checks,
 * with each expected entry spelled as "name -> address". The nameFromUrl rows test the fallback
 * name alone, the one that also shows up in parse rows such as the array of strings.
 */
#include "data/parsers/source_list_parser.h"

#include <QtTest>

class TestSourceListParser : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void nameFromUrl_data();
    void nameFromUrl();
};

void TestSourceListParser::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");

    // JSON
    QTest::newRow("object keeps the written order")
        << R"({"Zeta": " http://z/list.m3u ", " Alpha ": "https://a/b", "Count": 3})"
        << QStringList{"Zeta -> http://z/list.m3u", "Alpha -> https://a/b"};
    // A QJsonObject would keep one value per name and sort the names, so it could satisfy neither
    // this row nor the one above.
    QTest::newRow("object with a repeated name keeps both")
        << R"({"A": "http://h/1", "A": "http://h/2"})" << QStringList{"A -> http://h/1", "A -> http://h/2"};
    // The value of "n" is not a string and must be passed over whole. Its inner "}" sits in a
    // string, so counting braces blindly would end the object early and lose "d".
    QTest::newRow("object names hold quotes, commas, colons and braces")
        << R"({"Say \"hi, you\" :}": "http://h/1", "n": {"x": [1, "}"]}, "d": "http://h/2"})"
        << QStringList{R"(Say "hi, you" :} -> http://h/1)", "d -> http://h/2"};
    QTest::newRow("array of strings named after the address")
        << R"(["http://h/lists/news.m3u8", "http://h/Sport.M3U", "http://h/a/b.TXT?x=1", "https://tv.example"])"
        << QStringList{"news -> http://h/lists/news.m3u8", "Sport -> http://h/Sport.M3U",
                       "b -> http://h/a/b.TXT?x=1", "tv.example -> https://tv.example"};
    // The name falls back from "name" to "title" to the address, and null counts as missing. A
    // number becomes its text, and an object becomes compact JSON with sorted keys. Elements
    // without a string "url" give nothing.
    QTest::newRow("array of objects")
        << R"([{"name": " One ", "title": "T", "url": " http://h/1 "}, {"title": "Two", "url": "http://h/2"},
              {"name": 5, "url": "http://h/3"}, {"name": {"b": 1, "a": [true]}, "url": "http://h/4"},
              {"name": null, "title": "Five", "url": "http://h/5"}, {"name": "No url"},
              {"name": "Number url", "url": 7}, 8, null, ["http://h/9"], {"url": "http://h/x.m3u"}])"
        << QStringList{"One -> http://h/1",  "Two -> http://h/2",
                       "5 -> http://h/3",    R"({"a":[true],"b":1} -> http://h/4)",
                       "Five -> http://h/5", "x -> http://h/x.m3u"};
    QTest::newRow("empty array") << "[]" << QStringList{};
    // Quoted digits stay part of the name here, unlike the bare "24 Hours" further down.
    QTest::newRow("object body with a trailing comma")
        << "\"24 Sports\": \"http://h/s.m3u\",\n\"News\": \"http://h/n.m3u\",\n"
        << QStringList{"24 Sports -> http://h/s.m3u", "News -> http://h/n.m3u"};
    QTest::newRow("json number read as lines") << "42" << QStringList{};
    QTest::newRow("json string read as lines") << R"("http://a/b.m3u")" << QStringList{"b -> http://a/b.m3u"};

    // Lines
    QTest::newRow("numbered, bulleted and quoted names")
        << "1) Sports: http://h/s\r\n"
           "\u2022 News - http://h/n\r"
           "- \"Kids\" = http://h/k\n"
           "* 'Films' | http://h/f\n"
           "3. Music \u2013 https://h/m"
        << QStringList{"Sports -> http://h/s", "News -> http://h/n", "Kids -> http://h/k",
                       "Films -> http://h/f", "Music -> https://h/m"};
    // A leading number counts as list numbering even without a dot or bracket after it.
    QTest::newRow("name starting with digits loses them")
        << "24 Hours: http://h/24" << QStringList{"Hours -> http://h/24"};
    QTest::newRow("only the first address of a line")
        << "Both http://h/1 http://h/2" << QStringList{"Both -> http://h/1"};
    QTest::newRow("address ends before a comma, quote or angle bracket")
        << "http://h/a.m3u,next\nB http://h/b>x\n'http://h/c'x"
        << QStringList{"a -> http://h/a.m3u", "B -> http://h/b", "c -> http://h/c"};
    QTest::newRow("scheme in any case") << "Loud: HTTPS://H/x" << QStringList{"Loud -> HTTPS://H/x"};
    // A line without an address lends no name to the next one: "Header" does not end up in front
    // of "A".
    QTest::newRow("lines without an address skipped") << "Header\n\nA http://h/1\nnot ftp://h/2\n"
                                                      << QStringList{"A -> http://h/1"};
    QTest::newRow("no-break space ends an address")
        << "A http://h/1\u00a0tail" << QStringList{"A -> http://h/1"};

    // Checks on every address
    QTest::newRow("same address once, first name wins")
        << "First http://h/1\nSecond http://h/1\nhttp://h/2\nThird http://h/2"
        << QStringList{"First -> http://h/1", "2 -> http://h/2"};
    QTest::newRow("letter case makes another address")
        << "A http://h/list\nB http://h/LIST" << QStringList{"A -> http://h/list", "B -> http://h/LIST"};
    // The check for repeats spans strings and objects alike, so the name "1" made from the first
    // address beats the explicit "Later".
    QTest::newRow("duplicates across json entries")
        << R"(["http://h/1", {"name": "Later", "url": "http://h/1"}])" << QStringList{"1 -> http://h/1"};
    // Port 99999 is above the limit of 65535, which makes that address invalid although its scheme
    // and host are fine.
    QTest::newRow("other schemes and missing hosts dropped")
        << R"(["ftp://h/1", "http:///x", "https://", "http:x", "h/2", "http://a:99999/", "http://ok/3"])"
        << QStringList{"3 -> http://ok/3"};
    QTest::newRow("http without host in a line") << "A http:///x" << QStringList{};

    // Nothing to read
    QTest::newRow("text without an address") << "just some words\nand more" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("blank") << " \n\t\r\n " << QStringList{};
}

void TestSourceListParser::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);

    QStringList actual;
    // The entries are flattened to strings and compared as one list, so a wrong order or count
    // fails too.
    for (const SourceEntry& entry : SourceListParser::parse(text)) {
        actual.append(entry.toString());
    }
    QCOMPARE(actual, entries);
}

void TestSourceListParser::nameFromUrl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");

    // The path has to be split before decoding. Decoded first, %2F would become a separator and
    // the name would shrink to "all".
    QTest::newRow("percent-encoded segment decoded") << "http://h/My%20List%2Fall.m3u8"
                                                     << "My List/all";
    QTest::newRow("trailing slash") << "http://h/dir/sub/"
                                    << "sub";
    QTest::newRow("query ignored") << "http://h/get.php?type=m3u&name=x.txt"
                                   << "get.php";
    QTest::newRow("only the final extension") << "http://h/a.m3u.txt"
                                              << "a.m3u";
    // Removing the extension leaves nothing, so the host steps in, in the lower case that QUrl
    // gives it.
    QTest::newRow("extension alone gives the host") << "http://Host.example/.m3u"
                                                    << "host.example";
    QTest::newRow("no path gives the host") << "https://h.example:8080"
                                            << "h.example";
    // In a regular expression "$" also matches just before a final line feed, so a pattern ending
    // in it would wrongly strip ".m3u" here.
    QTest::newRow("extension followed by a line feed stays") << "http://h/a.m3u%0A"
                                                             << "a.m3u\n";
}

void TestSourceListParser::nameFromUrl()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QCOMPARE(SourceListParser::nameFromUrl(address), name);
}

QTEST_GUILESS_MAIN(TestSourceListParser)
#include "tst_source_list_parser.moc"
