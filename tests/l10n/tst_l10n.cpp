#include "l10n/app_translator.h"
#include "l10n/bidi.h"
#include "l10n/date_formats.h"
#include "l10n/text_table.h"

#include <algorithm>
#include <memory>
#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

const QString english = QStringLiteral("en");
const QString hebrew = QStringLiteral("he");

// Every whole text of the interface, as the screens quote it.
const char16_t* const listedTexts[] = {
    u"Finished",
    u"No signal",
    u"Reconnecting",
    u"Buffering",
    u"Playing",
    u"Connecting",
    u"Standby",
    u"Menu",
    u"Settings",
    u"Manage sources",
    u"Open video file…",
    u"Contact us",
    u"About",
    u"Hidden",
    u"Refresh",
    u"Edit source",
    u"Show",
    u"Hide",
    u"Delete source",
    u"Subtitles loaded",
    u"Back",
    u"Program guide",
    u"Only channels with a guide",
    u"No guide data for these channels. Add a program guide (XMLTV) address in Manage sources, or link "
    u"channels to the guide from their right-click menu.",
    u"Close",
    u"Watch",
    u"Organize sources",
    u"Organize groups",
    u"Uncheck to hide · drag to reorder. Hidden items are kept and keep refreshing.",
    u"Filter…",
    u"Show all",
    u"Hide all",
    u"Cancel",
    u"Save",
    u"no match found",
    u"Automatic",
    u"No guide",
    u"Search guide channels…",
    u"Drop a video to play it, or a folder to add it",
    u"Start over",
    u"All sources",
    u"Sources",
    u"Search sources…",
    u"No matches",
    u"Show channels that didn't play",
    u"Hide channels that didn't play",
    u"Channels",
    u"Search channels…",
    u"No channels to show",
    u"Remove from favorites",
    u"Add to favorites",
    u"LIVE",
    u"Drag to reorder",
    u"Hide channel",
    u"Show channel",
    u"Clear \"didn't play\" mark",
    u"Rename…",
    u"Guide channel…",
    u"Rename channel",
    u"Channel name",
    u"Restore original name",
    u"hidden – still listed because \"Show hidden items\" is on",
    u"hidden",
    u"Turn off",
    u"Undo",
    u"Back to Corvina",
    u"Close and stop",
    u"Previous channel",
    u"Next channel",
    u"Mini player",
    u"Fullscreen",
    u"Back 10 seconds",
    u"Pause",
    u"Resume",
    u"Forward 10 seconds",
    u"Back to live",
    u"Play again",
    u"Forward 30 seconds",
    u"Import a list of sources",
    u"Stop",
    u"Paste playlist URLs: one per line, \"Name\": \"URL\" pairs, or JSON",
    u"Load from file…",
    u"Program guide (EPG)",
    u"Refresh guide",
    u"Address of an XMLTV file (xml or xml.gz). Guides announced by playlists are added automatically.",
    u"Add guide",
    u"from playlist",
    u"Delete",
    u"Add source",
    u"URL",
    u"Local file",
    u"Folder",
    u"M3U playlist URL",
    u"Choose folder…",
    u"Choose file…",
    u"No folder chosen",
    u"No file chosen",
    u"Source name",
    u"optional",
    u"Advanced",
    u"Loading playlist…",
    u"IPTV player for your own playlists",
    u"Version",
    u"Built",
    u"Playback engine",
    u"System",
    u"Data folder",
    u"Open",
    u"Website",
    u"Check now",
    u"Download",
    u"Updates",
    u"Corvina is a player only. It does not provide channels or content: users add their own sources and are "
    u"responsible for them.",
    u"Open-source licenses",
    u"Copy system info",
    u"Up to date",
    u"Checking…",
    u"Couldn't check",
    u"Copied",
    u"A new version is available",
    u"Later",
    u"What's new",
    u"Questions, problems or ideas? We would love to hear from you:",
    u"Copy address",
    u"\"Write to us\" opens your email app, with the version and system details already in the message.",
    u"Contact form",
    u"Write to us",
    u"No email app opened. Copy the address and write from your mailbox.",
    u"Now",
    u"Next",
    u"Live TV",
    u"Favorites",
    u"Recently watched",
    u"All channels",
    u"Categories",
    u"Show hidden items",
    u"Organize",
    u"Move to top",
    u"Now playing",
    u"Authorization problem – check your subscription",
    u"This channel can't be played",
    u"Connection refused by the server",
    u"Server not found",
    u"The server says the channel doesn't exist (404)",
    u"Access denied by the server (403)",
    u"The server asks for a login (401)",
    u"The server didn't answer in time",
    u"This address doesn't lead to a video stream",
    u"Retry",
    u"Select a channel to start watching",
    u"Unmute",
    u"Mute",
    u"Audio",
    u"Aspect ratio",
    u"Exit fullscreen",
    u"Fit",
    u"Fill",
    u"Stretch",
    u"Subtitles",
    u"No subtitles in this stream",
    u"Off",
    u"Load subtitle file…",
    u"Subtitle settings…",
    u"Sync (this video only)",
    u"Plus = subtitles appear later. Keys: Z / X",
    u"Reset",
    u"Turn on automatically in",
    u"Subtitles off",
    u"When a stream or video has subtitles in this language, they turn on by themselves. Picking a track in "
    u"the player also sets it.",
    u"Size",
    u"Height",
    u"Interface language",
    u"Low-power look",
    u"No glow and shadow effects, for older graphics cards. Applies after restarting Corvina.",
    u"Check for updates automatically",
    u"General",
    u"Hide channels that didn't play recently",
    u"Show hidden sources, groups and channels",
    u"Playback",
    u"Sources & guide",
    u"Sources, favorites, settings and the program guide are kept here.",
    u"Data",
    u"Update",
    u"No sources yet",
    u"Add an M3U playlist from a URL or a file to get started",
    u"Import list",
    u"Auto refresh",
    u"How often playlists are downloaded again in the background",
    u"Language"

};

QString text(const char16_t* utf16)
{
    return QString::fromUtf16(utf16);
}

QString he(const char16_t* englishForm)
{
    return textFor(text(englishForm), hebrew);
}

bool hasHebrewLetter(const QString& value)
{
    return std::any_of(value.cbegin(), value.cend(),
                       [](QChar c) { return c >= u'\u05D0' && c <= u'\u05EA'; });
}

bool hasLetter(const QString& value)
{
    return std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.isLetter(); });
}

QString leadingSpaces(const QString& value)
{
    qsizetype n = 0;
    while (n < value.size() && value.at(n).isSpace())
        ++n;
    return value.left(n);
}

QString trailingSpaces(const QString& value)
{
    qsizetype n = 0;
    while (n < value.size() && value.at(value.size() - 1 - n).isSpace())
        ++n;
    return value.right(n);
}

// A JavaScript string literal's text with its escapes resolved.
QString unescape(QStringView literal)
{
    QString result;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] != u'\\' || i + 1 == literal.size()) {
            result += literal[i];
            continue;
        }
        const QChar escaped = literal[++i];
        if (escaped == u'n')
            result += u'\n';
        else if (escaped == u't')
            result += u'\t';
        else if (escaped == u'u' && i + 4 < literal.size()) {
            result += QChar(literal.mid(i + 1, 4).toUShort(nullptr, 16));
            i += 4;
        } else
            result += escaped;
    }
    return result;
}

// The texts of every qsTr("…") and qsTr('…') call in a QML source: the first argument when it is a
// string literal, with backslash escapes. (Plain literals: a raw string holding )" confuses moc.)
QStringList qsTrLiterals(const QString& qml)
{
    static const QRegularExpression call(
        QStringLiteral("\\bqsTr\\s*\\(\\s*(?:\"((?:[^\"\\\\\\n]|\\\\.)*)\"|'((?:[^'\\\\\\n]|\\\\.)*)')"));
    QStringList texts;
    for (const QRegularExpressionMatch& match : call.globalMatch(qml))
        texts << unescape(match.hasCaptured(1) ? match.capturedView(1) : match.capturedView(2));
    return texts;
}

using Format = QString (*)(const QDateTime&, const QString&);

} // namespace

Q_DECLARE_METATYPE(Format)

class TestL10n : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void listedText_data();
    void listedText();
    void tableRow_data();
    void tableRow();
    void englishFormsAreUnique();
    void givenPairs_data();
    void givenPairs();
    void joinedPieces_data();
    void joinedPieces();
    void quotedButtonName();
    void qsTrLiterals_data();
    void qsTrLiterals();
    void everyViewTextHasARow();
    void textFor_data();
    void textFor();
    void translator_data();
    void translator();
    void qmlRetranslates();
    void hasRtl_data();
    void hasRtl();
    void isolate();
    void dateFormats_data();
    void dateFormats();
    void programmeTimes_data();
    void programmeTimes();
};

void TestL10n::initTestCase()
{
    // A machine locale with its own digits and names: nothing may come from it.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
}

void TestL10n::listedText_data()
{
    QTest::addColumn<QString>("english");
    for (const char16_t* listed : listedTexts)
        QTest::newRow(text(listed).toUtf8().constData()) << text(listed);
}

void TestL10n::listedText()
{
    QFETCH(QString, english);
    QVERIFY(!hebrewText(english).isEmpty());
}

void TestL10n::tableRow_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("hebrewForm");
    for (const auto& [englishForm, hebrewForm] : textTable())
        QTest::newRow(QStringLiteral("[%1]").arg(englishForm).toUtf8().constData())
            << englishForm << hebrewForm;
}

void TestL10n::tableRow()
{
    QFETCH(QString, english);
    QFETCH(QString, hebrewForm);

    QVERIFY(!english.isEmpty());
    QVERIFY(!hebrewForm.isEmpty());
    if (hasLetter(english))
        QVERIFY2(hasHebrewLetter(hebrewForm), qPrintable(hebrewForm));
    else
        QCOMPARE(hebrewForm, english);
    // Pieces are joined to inserted values: the spaces at their edges carry over.
    QCOMPARE(leadingSpaces(hebrewForm), leadingSpaces(english));
    QCOMPARE(trailingSpaces(hebrewForm), trailingSpaces(english));
    QCOMPARE(hebrewText(english), hebrewForm);
}

void TestL10n::englishFormsAreUnique()
{
    // A repeated English form would leave one of its Hebrew forms unreachable.
    QSet<QString> seen;
    for (const auto& row : textTable()) {
        QVERIFY2(!seen.contains(row.first), qPrintable(row.first));
        seen.insert(row.first);
    }
}

void TestL10n::givenPairs_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("expected");
    const std::pair<const char16_t*, const char16_t*> pairs[] = {
        {u"Now", u"עכשיו"},
        {u"Next", u"אחר כך"},
        {u"Program guide", u"מדריך שידורים"},
        {u"Program guide (EPG)", u"מדריך שידורים (EPG)"},
        {u"Watch", u"צפה"},
        {u"Close", u"סגור"},
        {u"Cancel", u"ביטול"},
        {u"Automatic", u"אוטומטי"},
        {u"No guide", u"ללא מדריך"},
        {u"Language", u"שפה"},
        {u" channels · ", u" ערוצים · "},
        {u" programmes", u" תוכניות"},
        {u"from playlist", u"מהרשימה"},
    };
    for (const auto& [englishForm, hebrewForm] : pairs)
        QTest::newRow(text(englishForm).toUtf8().constData()) << text(englishForm) << text(hebrewForm);
}

void TestL10n::givenPairs()
{
    QFETCH(QString, english);
    QFETCH(QString, expected);
    QCOMPARE(hebrewText(english), expected);
}

// Texts as the views build them from pieces and values, read as whole Hebrew sentences.
void TestL10n::joinedPieces_data()
{
    QTest::addColumn<QString>("joined");
    QTest::addColumn<QString>("expected");

    const QString quote = QStringLiteral("\"");
    QTest::newRow("import report") << he(u"Loaded ") + "120" + he(u" channels (") + "3" +
                                          he(u" lines skipped)")
                                   << text(u"נטענו 120 ערוצים (3 שורות דולגו)");
    QTest::newRow("guide counts") << "12" + he(u" channels · ") + "4,800" + he(u" programmes")
                                  << text(u"12 ערוצים · 4,800 תוכניות");
    QTest::newRow("reconnecting") << he(u"Reconnecting (%1/%2)…").arg(2).arg(6) << text(u"מתחבר מחדש (2/6)…");
    QTest::newRow("arrange chip") << "12" + he(u" of ") + "40" + he(u" shown") << text(u"12 מתוך 40 מוצגים");
    QTest::newRow("optional field label")
        << he(u"Source name") + he(u" (") + he(u"optional") + he(u")") << text(u"שם המקור (לא חובה)");
    QTest::newRow("bulk summary") << he(u"Added ") + "3" + he(u" sources with ") + "120" + he(u" channels")
                                  << text(u"נוספו 3 מקורות עם 120 ערוצים");
    QTest::newRow("refresh interval") << he(u"Every ") + "12" + he(u" h") << text(u"כל 12 שעות");
    QTest::newRow("delete question") << he(u"Delete source ") + quote + "News" + quote +
                                            he(u" and all of its channels?")
                                     << text(u"למחוק את המקור \"News\" ואת כל הערוצים שלו?");
    // The whole text and the pieces it is also built from must say the same.
    QTest::newRow("hidden, still listed")
        << he(u"hidden – still listed because ") + quote + he(u"Show hidden items") + quote + he(u" is on")
        << he(u"hidden – still listed because \"Show hidden items\" is on");
}

void TestL10n::joinedPieces()
{
    QFETCH(QString, joined);
    QFETCH(QString, expected);
    QCOMPARE(joined, expected);
}

void TestL10n::quotedButtonName()
{
    // The note names a button: in Hebrew too it must quote the button's own text.
    const QString note =
        he(u"\"Write to us\" opens your email app, with the version and system details already "
           u"in the message.");
    QVERIFY2(note.startsWith(u'"' + he(u"Write to us") + u'"'), qPrintable(note));
}

void TestL10n::qsTrLiterals_data()
{
    QTest::addColumn<QString>("qml");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("double quotes") << "text: qsTr(\"Close\")" << QStringList{"Close"};
    QTest::newRow("single quotes") << "ToolTip.text: qsTr('Back')" << QStringList{"Back"};
    QTest::newRow("spaces inside the call") << "qsTr( \"Stop\" )" << QStringList{"Stop"};
    QTest::newRow("pieces around values")
        << "text: qsTr(\"Loaded \") + n + qsTr(\" channels (\") + m + qsTr(\" lines skipped)\")"
        << QStringList{"Loaded ", " channels (", " lines skipped)"};
    QTest::newRow("parenthesis inside")
        << "qsTr(\"Sync (this video only)\")" << QStringList{"Sync (this video only)"};
    QTest::newRow("escaped double quotes")
        << "qsTr(\"Clear \\\"didn't play\\\" mark\")" << QStringList{R"(Clear "didn't play" mark)"};
    QTest::newRow("escaped single quote") << "qsTr('What\\'s new')" << QStringList{"What's new"};
    QTest::newRow("unicode escape") << "qsTr(\"Filter\\u2026\")" << QStringList{text(u"Filter…")};
    QTest::newRow("over several lines")
        << "Label {\n    text: qsTr(\"Now\")\n}\nLabel { text: qsTr(\"Next\") }"
        << QStringList{"Now", "Next"};
    QTest::newRow("other calls") << "myqsTr(\"a\"); qsTrId(\"b\"); text: \"c\"" << QStringList{};
}

void TestL10n::qsTrLiterals()
{
    QFETCH(QString, qml);
    QFETCH(QStringList, expected);
    QCOMPARE(::qsTrLiterals(qml), expected);
}

void TestL10n::everyViewTextHasARow()
{
    const QString features = QStringLiteral(CORVINA_SOURCE_DIR "/src/features");
    QStringList missing;
    int viewFiles = 0;
    QDirIterator files(features, {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ++viewFiles;
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        for (const QString& literal : ::qsTrLiterals(QString::fromUtf8(file.readAll()))) {
            if (hebrewText(literal).isNull())
                missing << QDir(features).relativeFilePath(file.fileName()) + ": [" + literal + "]";
        }
    }
    // A wrong folder would find nothing and pass.
    QVERIFY2(viewFiles > 0, qPrintable(features));
    QVERIFY2(missing.isEmpty(), qPrintable("No Hebrew form for:\n" + missing.join(u'\n')));
}

void TestL10n::textFor_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Hebrew") << "Close" << hebrew << text(u"סגור");
    QTest::newRow("English") << "Close" << english << "Close";
    QTest::newRow("unsupported language") << "Close"
                                          << "fr"
                                          << "Close";
    QTest::newRow("no row in Hebrew") << "Corvina" << hebrew << "Corvina";
    QTest::newRow("rows match exactly") << "close" << hebrew << "close";
    QTest::newRow("piece without its spaces") << "channels" << hebrew << "channels";
}

void TestL10n::textFor()
{
    QFETCH(QString, english);
    QFETCH(QString, localeName);
    QFETCH(QString, expected);
    QCOMPARE(::textFor(english, localeName), expected);
}

void TestL10n::translator_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Hebrew") << hebrew << "Cancel" << text(u"ביטול");
    QTest::newRow("Hebrew piece") << hebrew << " channels · " << text(u" ערוצים · ");
    QTest::newRow("English") << english << "Cancel"
                             << "Cancel";
    QTest::newRow("other language") << "fr"
                                    << "Cancel"
                                    << "Cancel";
    QTest::newRow("unknown text in Hebrew") << hebrew << "Corvina"
                                            << "Corvina";
}

void TestL10n::translator()
{
    QFETCH(QString, localeName);
    QFETCH(QString, source);
    QFETCH(QString, expected);

    AppTranslator translator;
    QVERIFY(!translator.isEmpty());
    QVERIFY(QCoreApplication::installTranslator(&translator));
    translator.setLocaleName(localeName);

    const QByteArray utf8 = source.toUtf8();
    QCOMPARE(QCoreApplication::translate("Main", utf8.constData()), expected);
    // Without an answer Qt must fall back to the source text, so no answer is a null string.
    QCOMPARE(translator.translate("Main", utf8.constData()).isNull(), expected == source);
    QCoreApplication::removeTranslator(&translator);
}

void TestL10n::qmlRetranslates()
{
    AppTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml\n"
                      "QtObject {\n"
                      "    property int count: 5\n"
                      "    property string label: qsTr(\"Cancel\")\n"
                      "    property string report: qsTr(\"Loaded \") + count + qsTr(\" channels (\") + 0 + "
                      "qsTr(\" lines skipped)\")\n"
                      "}",
                      QUrl("qrc:/l10n/Probe.qml"));
    std::unique_ptr<QObject> probe(component.create());
    QVERIFY2(probe, qPrintable(component.errorString()));
    QCOMPARE(probe->property("label").toString(), "Cancel");

    translator.setLocaleName(hebrew);
    engine.retranslate();
    QCOMPARE(probe->property("label").toString(), text(u"ביטול"));
    QCOMPARE(probe->property("report").toString(), text(u"נטענו 5 ערוצים (0 שורות דולגו)"));

    translator.setLocaleName(english);
    engine.retranslate();
    QCOMPARE(probe->property("report").toString(), "Loaded 5 channels (0 lines skipped)");
    QCoreApplication::removeTranslator(&translator);
}

void TestL10n::hasRtl_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expected");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("Latin with digits") << "Channel 12 HD (1080p)" << false;
    QTest::newRow("one Hebrew letter") << text(u"News א 24") << true;
    QTest::newRow("Hebrew points only") << text(u"\u05B0") << true;
    QTest::newRow("Arabic") << text(u"الأخبار") << true;
    QTest::newRow("last of the range") << text(u"x\u08FF") << true;
    QTest::newRow("first of the range") << text(u"\u0590") << true;
    QTest::newRow("just below the range") << text(u"\u058F") << false;
    QTest::newRow("just above the range") << text(u"\u0900") << false;
    QTest::newRow("directional marks") << text(u"\u200F\u2068abc\u2069") << false;
    QTest::newRow("Cyrillic and Greek") << text(u"Новости Ελληνικά") << false;
}

void TestL10n::hasRtl()
{
    QFETCH(QString, value);
    QFETCH(bool, expected);
    QCOMPARE(::hasRtl(value), expected);
}

void TestL10n::isolate()
{
    QCOMPARE(::isolate(text(u"חדשות 12")), text(u"\u2068חדשות 12\u2069"));
    QCOMPARE(::isolate(""), text(u"\u2068\u2069"));
}

void TestL10n::dateFormats_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("expected");

    const QDateTime morning(QDate(2026, 12, 16), QTime(9, 5)); // a Wednesday
    const QDateTime earlyInYear(QDate(2026, 3, 5), QTime(9, 5));
    const QDateTime midnight(QDate(2026, 12, 19), QTime(0, 0)); // a Saturday
    const QDateTime evening(QDate(2026, 12, 16), QTime(23, 59));

    QTest::newRow("Hm en leading zero") << Format(formatTime) << english << morning << "09:05";
    QTest::newRow("Hm he leading zero") << Format(formatTime) << hebrew << morning << "09:05";
    QTest::newRow("Hm en midnight") << Format(formatTime) << english << midnight << "00:00";
    QTest::newRow("Hm en evening is 24-hour") << Format(formatTime) << english << evening << "23:59";
    QTest::newRow("Hm he evening") << Format(formatTime) << hebrew << evening << "23:59";
    QTest::newRow("E en") << Format(formatWeekday) << english << morning << "Wed";
    QTest::newRow("E he") << Format(formatWeekday) << hebrew << morning << text(u"יום ד׳");
    QTest::newRow("E he Saturday") << Format(formatWeekday) << hebrew << midnight << text(u"שבת");
    QTest::newRow("MMMEd en") << Format(formatMonthDay) << english << morning << "Wed, Dec 16";
    QTest::newRow("MMMEd he") << Format(formatMonthDay) << hebrew << morning << text(u"יום ד׳, 16 בדצמ׳");
    QTest::newRow("MMMEd he single-digit day")
        << Format(formatMonthDay) << hebrew << earlyInYear << text(u"יום ה׳, 5 במרץ");
    QTest::newRow("MMMEd other language is English")
        << Format(formatMonthDay) << "fr" << morning << "Wed, Dec 16";
    QTest::newRow("yMd Hm en") << Format(formatDateTime) << english << morning << "12/16/2026 09:05";
    QTest::newRow("yMd Hm he") << Format(formatDateTime) << hebrew << morning << "16.12.2026 09:05";
    QTest::newRow("yMd Hm en single digits")
        << Format(formatDateTime) << english << earlyInYear << "3/5/2026 09:05";
    QTest::newRow("yMd Hm he single digits")
        << Format(formatDateTime) << hebrew << earlyInYear << "5.3.2026 09:05";
}

void TestL10n::dateFormats()
{
    QFETCH(Format, format);
    QFETCH(QString, localeName);
    QFETCH(QDateTime, time);
    QFETCH(QString, expected);
    QCOMPARE(format(time, localeName), expected);
}

void TestL10n::programmeTimes_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("stop");
    QTest::addColumn<QString>("expected");

    const QDate day(2026, 12, 16);
    QTest::newRow("en") << english << QDateTime(day, QTime(20, 5)) << QDateTime(day, QTime(21, 0))
                        << text(u"20:05–21:00");
    QTest::newRow("he") << hebrew << QDateTime(day, QTime(20, 5)) << QDateTime(day, QTime(21, 0))
                        << text(u"20:05–21:00");
    QTest::newRow("he across midnight") << hebrew << QDateTime(day, QTime(23, 30))
                                        << QDateTime(day.addDays(1), QTime(0, 30)) << text(u"23:30–00:30");
}

void TestL10n::programmeTimes()
{
    QFETCH(QString, localeName);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, stop);
    QFETCH(QString, expected);
    QCOMPARE(::programmeTimes(start, stop, localeName), expected);
}

QTEST_GUILESS_MAIN(TestL10n)
#include "tst_l10n.moc"
