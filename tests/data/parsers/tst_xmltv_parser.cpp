/*
 * Feeds small XMLTV documents to XmltvParser in pieces of varying size and checks which channels
 * and programmes come out. The free function parse() supplies the pieces, flattens what the two
 * callbacks receive into lines of text and notes a thrown XmltvError. Results reported before an
 * error are kept and compared too. All documents are read against one fixed time window, while
 * parseTime is tested directly.
 */
#include "data/parsers/xmltv_parser.h"

#include <QtTest>

namespace {

// The window spans 24 hours, to 10:00 on the next day. Test programmes need to overlap it, or they
// vanish for a reason other than the one being tested.
const QDateTime from = QDateTime(QDate(2024, 1, 1), QTime(10, 0), Qt::UTC);
const QDateTime to = QDateTime(QDate(2024, 1, 2), QTime(10, 0), Qt::UTC);

// Writes a missing value as a dash, so it can be told from an empty text in the joined lines.
QString optional(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("-"));
}

// A programme element of the window's day: start and stop as hours (and minutes) of 2024-01-01 UTC.
QString programme(const QString& times, const QString& content, const QString& channel = "a")
{
    // Expects two times joined by a hyphen: "1200-1300" gives 202401011200 and 202401011300, which
    // have no seconds, so these rows also rely on the parser accepting that form.
    const QStringList parts = times.split('-');
    // The arg() call with several values fills the places in one pass, so a percent sign inside
    // the content is not taken for a place.
    return QStringLiteral("<programme start=\"20240101%1 +0000\" stop=\"20240101%2 +0000\" "
                          "channel=\"%3\">%4</programme>")
        .arg(parts[0], parts[1], channel, content);
}

// Plain text makes a failed comparison readable. The times leave out the date, so a programme on
// the second day shows only its hour and minute.
struct Parsed {
    QStringList channels;   // id|names;…|icon
    QStringList programmes; // channel|start|stop|title|sub|desc|category (times as HHmm UTC of the day)
    QString error;
};

// Parses the document fed in chunks of the given size.
Parsed parse(const QString& document, qsizetype chunkSize)
{
    Parsed parsed;
    // Both callbacks write into parsed while parser.parse() runs, so their lines keep the order in
    // which the parser reports.
    XmltvParser parser(
        [&](XmltvChannel c) {
            parsed.channels << QStringList{c.id, c.names.join(';'), optional(c.icon)}.join('|');
        },
        [&](XmltvProgramme p) {
            parsed.programmes << QStringList{p.channel,
                                             p.start.toUTC().toString("HHmm"),
                                             p.stop.toUTC().toString("HHmm"),
                                             p.title,
                                             optional(p.subTitle),
                                             optional(p.desc),
                                             optional(p.category)}
                                     .join('|');
        },
        from, to);
    qsizetype position = 0;
    try {
        // Hands out the next piece per call and nullopt at the end. mid() cuts the last piece
        // short: 10 characters in pieces of 7 give 7 and then 3.
        parser.parse([&]() -> std::optional<QString> {
            if (position >= document.size()) {
                return std::nullopt;
            }
            const QString chunk = document.mid(position, chunkSize);
            position += chunkSize;
            return chunk;
        });
    } catch (const XmltvError& error) {
        // Only the message is kept, and parse() tells failure by its not being empty. Lines
        // gathered before the throw stay in place.
        parsed.error = error.message();
    }
    return parsed;
}

} // namespace

class TestXmltvParser : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void characterReferences_data();
    void characterReferences();
    void parseTime_data();
    void parseTime();
};

// A row with fails set still lists the channels and programmes expected before the error, because
// they have already been reported by then.
void TestXmltvParser::parse_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<QStringList>("programmes");
    QTest::addColumn<bool>("fails");

    // An empty or missing id drops the channel, whereas an id alone is enough to keep it. For b
    // the blank name is dropped, the others are trimmed and kept in order, and the first icon that
    // has a src wins.
    QTest::newRow("channel ids, names and icons")
        << "<tv><channel id=\"\"><display-name>Empty</display-name><icon src=\"e\"/></channel>"
           "<channel><display-name>None</display-name></channel><channel id=\"a\"/>"
           "<channel id=\"b\"><icon/><icon src=\"i1\"/><icon src=\"i2\"/><display-name> \n </display-name>"
           "<display-name>  B One </display-name><display-name>B1</display-name></channel></tv>"
        << QStringList{"a||-", "b|B One;B1|i1"} << QStringList{} << false;
    // The blank title does not use up the place, so T1 is taken. A display-name or icon inside a
    // programme has no effect.
    QTest::newRow("first non-empty text wins")
        << "<tv>" +
               programme("1200-1300",
                         "<title> </title><title>T1</title><title>T2</title><sub-title>S1</sub-title>"
                         "<sub-title>S2</sub-title><desc>D1</desc><desc>D2</desc>"
                         "<category>C1</category><category>C2</category><display-name>X</display-name>"
                         "<icon src=\"p\"/>") +
               "</tv>"
        << QStringList{} << QStringList{"a|1200|1300|T1|S1|D1|C1"} << false;
    // In order: no title, a blank title, no length, no channel, an unreadable start, and a stop
    // before the start. None of these is an error; the programme is just left out.
    QTest::newRow("programmes that are skipped")
        << "<tv>" + programme("1200-1300", "") + programme("1200-1300", "<title>  </title>") +
               programme("1200-1200", "<title>Zero</title>") +
               "<programme start=\"20240101120000\" stop=\"20240101130000\"><title>No "
               "channel</title></programme>"
               "<programme start=\"2024-01-01\" stop=\"20240101130000\" "
               "channel=\"a\"><title>Bad</title></programme>" +
               programme("1300-1200", "<title>Backwards</title>") + "</tv>"
        << QStringList{} << QStringList{} << false;
    // A1 runs to 1300, the start of A2, and not to 1230, which belongs to channel b. A2 likewise
    // ends at 1400. B0 starts at 1100, before B1, so it cannot serve as B1's end, and both are
    // dropped.
    QTest::newRow("without stop: ends at the channel's next start")
        << "<tv><programme start=\"20240101120000 +0000\" channel=\"a\"><title>A1</title></programme>"
           "<programme start=\"20240101123000 +0000\" channel=\"b\"><title>B1</title></programme>"
           "<programme start=\"20240101130000 +0000\" channel=\"a\"><title>A2</title></programme>" +
               programme("1400-1500", "<title>A3</title>") +
               // Out of order: B1 gets no end; and the last of a channel has none either.
               "<programme start=\"20240101110000 +0000\" channel=\"b\"><title>B0</title></programme></tv>"
        << QStringList{}
        << QStringList{"a|1200|1300|A1|-|-|-", "a|1300|1400|A2|-|-|-", "a|1400|1500|A3|-|-|-"} << false;
    // A programme is kept if it stops after from and starts before to. Stopping exactly at from or
    // starting exactly at to leaves it out, and times are not clipped to the window: 0900 stays
    // 0900.
    QTest::newRow("window edges")
        << "<tv>" + programme("0900-1000", "<title>Ends at from</title>") +
               programme("0900-1100", "<title>Straddles from</title>") +
               "<programme start=\"20240102100000 +0000\" stop=\"20240102110000 +0000\" channel=\"a\">"
               "<title>Starts at to</title></programme>"
               "<programme start=\"20240102095900 +0000\" stop=\"20240102110000 +0000\" channel=\"a\">"
               "<title>Starts before to</title></programme></tv>"
        << QStringList{}
        << QStringList{"a|0900|1100|Straddles from|-|-|-", "a|0959|1100|Starts before to|-|-|-"} << false;
    // CDATA is taken literally and the known references are decoded, &#65; and &#x42; giving A and
    // B. The unknown &nbsp; and the bare ampersand in AT&T stay as text instead of stopping the
    // reader.
    QTest::newRow("CDATA and references")
        << "<tv>" +
               programme("1200-1300",
                         "<title><![CDATA[Tom & Jerry <3]]></title>"
                         "<desc>A &amp; B &lt;x&gt; &#65;&#x42; &quot;&apos; &nbsp; AT&T</desc>") +
               "</tv>"
        << QStringList{} << QStringList{"a|1200|1300|Tom & Jerry <3|-|A & B <x> AB \"' &nbsp; AT&T|-"}
        << false;
    // References to entities from the DOCTYPE stay as written, so nested declarations cannot make
    // the text grow.
    QTest::newRow("declared entities are not expanded")
        << "<!DOCTYPE tv [<!ENTITY x \"XX\"><!ENTITY y \"&x;&x;\">]><tv>" +
               programme("1200-1300", "<title>&y; &x;</title>") + "</tv>"
        << QStringList{} << QStringList{"a|1200|1300|&y; &x;|-|-|-"} << false;
    // A title with an element inside gives no title, so the first programme is dropped. The second
    // falls back to Later, and the inner desc counts as its description.
    QTest::newRow("nested title and desc")
        << "<tv>" + programme("1200-1300", "<title>Outer<desc>Inner</desc></title>") +
               programme("1300-1400", "<title>Outer<desc>Inner</desc></title><title>Later</title>") + "</tv>"
        << QStringList{} << QStringList{"a|1300|1400|Later|-|Inner|-"} << false;
    // The declared UTF-16 has no effect, since the input is already decoded text. Loose ampersands
    // in comments and instructions do no harm, and a comment inside the title leaves the text
    // around it joined as "T U".
    QTest::newRow("comments and processing instructions are ignored")
        << "<?xml version=\"1.0\" encoding=\"UTF-16\"?><!-- a & b --><tv><?skip a&b?>" +
               programme("1200-1300", "<title>T<!-- & --> U</title>") + "</tv>"
        << QStringList{} << QStringList{"a|1200|1300|T U|-|-|-"} << false;
    // Ending between tags is not an error: the finished programme stays and the open one is
    // dropped.
    QTest::newRow("cut between tags")
        << "<tv><channel id=\"a\"/>" + programme("1200-1300", "<title>Done</title>") +
               "\n<programme start=\"20240101130000\" stop=\"20240101140000\" "
               "channel=\"a\"><title>Half</title>\n"
        << QStringList{"a||-"} << QStringList{"a|1200|1300|Done|-|-|-"} << false;
    // Ending within a tag is an error, but what was complete before it has been reported.
    QTest::newRow("cut inside a tag")
        << "<tv><channel id=\"a\"/>" + programme("1200-1300", "<title>Done</title>") +
               "<programme start=\"2024"
        << QStringList{"a||-"} << QStringList{"a|1200|1300|Done|-|-|-"} << true;
    // Channels a and b come before the stray brackets and stand; c comes after them and must not
    // appear.
    QTest::newRow("syntax error stops the events")
        << "<tv><channel id=\"a\"/><channel id=\"b\"></channel><< <channel id=\"c\"/></tv>"
        << QStringList{"a||-", "b||-"} << QStringList{} << true;
}

void TestXmltvParser::parse()
{
    QFETCH(QString, document);
    QFETCH(QStringList, channels);
    QFETCH(QStringList, programmes);
    QFETCH(bool, fails);

    // Chunk boundaries may fall anywhere: inside tags, references and CDATA markers.
    for (const qsizetype chunkSize : {qsizetype(1), qsizetype(2), qsizetype(7), document.size()}) {
        // The leading :: is needed because inside the class the plain name means the test slot,
        // which takes no arguments.
        const Parsed parsed = ::parse(document, chunkSize);
        QCOMPARE(parsed.channels, channels);
        QCOMPARE(parsed.programmes, programmes);
        QCOMPARE(!parsed.error.isEmpty(), fails);
    }
}

// Characters that XML does not allow turn into U+FFFD, while a reference without digits stays as
// the text it is.
void TestXmltvParser::characterReferences_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("text"); // what the title holds between A and B

    const QString replacement(QChar(0xFFFD));
    QTest::newRow("NUL") << "&#0;" << replacement;
    QTest::newRow("a control character") << "&#x1;" << replacement;
    QTest::newRow("a surrogate") << "&#xD800;" << replacement;
    // 0x110000 is one past the last code point, 0x10FFFF.
    QTest::newRow("past the last code point") << "&#x110000;" << replacement;
    QTest::newRow("eight decimal digits") << "&#99999999;" << replacement;
    QTest::newRow("no digits") << "&#;"
                               << "&#;";
    QTest::newRow("no hex digits") << "&#x;"
                                   << "&#x;";
    // Tab is one of the few control characters XML allows, so it comes through unchanged.
    QTest::newRow("a tab") << "&#x9;"
                           << "\t";
    // Needs two UTF-16 units in a QString, so a conversion to a single QChar would lose it.
    QTest::newRow("beyond the first plane") << "&#x1F600;" << QString::fromUtf8("\xF0\x9F\x98\x80");
}

// A reference the reader would stop at is repaired where it stands; the rest of the guide is read.
void TestXmltvParser::characterReferences()
{
    QFETCH(QString, reference);
    QFETCH(QString, text);

    // Puts the reference into an attribute and into element text, which are read separately.
    // Channel b follows to show that reading goes on afterwards.
    const QString document = "<tv><channel id=\"a" + reference + "\"/>" +
                             programme("1200-1300", "<title>A" + reference + "B</title>") +
                             "<channel id=\"b\"/></tv>";
    for (const qsizetype chunkSize : {qsizetype(1), qsizetype(3), document.size()}) {
        const Parsed parsed = ::parse(document, chunkSize);
        QCOMPARE(parsed.error, QString());
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        QCOMPARE(parsed.channels, (QStringList{"a" + text + "||-", "b||-"}));
        QCOMPARE(parsed.programmes, QStringList{"a|1200|1300|A" + text + "B|-|-|-"});
    }
}

void TestXmltvParser::parseTime_data()
{
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<QString>("utc"); // ISO form, empty for none

    // Taking the text as an optional gives the cell the column's exact type, which QTest checks,
    // for literals and nullopt alike.
    const auto row = [](const char* name, std::optional<QString> text, const char* utc) {
        QTest::newRow(name) << text << QString::fromLatin1(utc);
    };
    // The offset is taken away to reach UTC: 12:00 at +0200 is 10:00, and in the next row 12:00 at
    // -05:30 is 17:30.
    row("plus offset", "20240101120000 +0200", "2024-01-01T10:00:00Z");
    row("minus offset with colon", "20240101120000 -05:30", "2024-01-01T17:30:00Z");
    row("hours-only offset, no blank", "20240101120000+01", "2024-01-01T11:00:00Z");
    row("no seconds", "202401011200 +0100", "2024-01-01T11:00:00Z");
    row("no offset is UTC", "20240101120000", "2024-01-01T12:00:00Z");
    row("trailing text ignored", "20240101120000 +0100 (CET)", "2024-01-01T11:00:00Z");
    // Z is passed over like other trailing text, and the result is UTC only because no offset was
    // found.
    row("Z is not an offset", "20240101120000Z", "2024-01-01T12:00:00Z");
    row("blanks trimmed", "  20240101120000 +0000 ", "2024-01-01T12:00:00Z");
    // Fields out of range are carried on instead of refused: month 13 of 2024 is January 2025,
    // minute 60 is the next hour, and day 0 of March is 29 February in a leap year.
    row("month 13 rolls over", "20241301000000", "2025-01-01T00:00:00Z");
    row("minute 60 rolls over", "20240101126000", "2024-01-01T13:00:00Z");
    row("day 0 rolls back", "20240300000000", "2024-02-29T00:00:00Z");
    // Hours and minutes are required; a date alone gives no time.
    row("date only", "20240101", "");
    row("separators", "2024-01-01 12:00", "");
    // Text after the time is ignored, but text before it is not, so the digits must come first
    // once blanks are trimmed.
    row("leading text", "x20240101120000", "");
    row("non-ascii digits", QString::fromUtf8("٢٠٢٤٠١٠١١٢٠٠٠٠"), "");
    row("empty", "", "");
    row("none", std::nullopt, "");
}

void TestXmltvParser::parseTime()
{
    QFETCH(std::optional<QString>, text);
    QFETCH(QString, utc);
    const auto parsed = XmltvParser::parseTime(text);
    // No result becomes an empty string, which equals the empty utc cell. toUTC() makes the text
    // end in Z whatever offset the time was given in.
    QCOMPARE(parsed ? parsed->toUTC().toString(Qt::ISODate) : QString(), utc);
}

QTEST_GUILESS_MAIN(TestXmltvParser)
#include "tst_xmltv_parser.moc"
