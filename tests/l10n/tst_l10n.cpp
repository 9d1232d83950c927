/*
 * Checks the program's texts in English and Hebrew: the translation files themselves, the way a
 * running application looks texts up, and the helpers for direction, dates and failure messages.
 * The translation files are read straight from the source tree by a small XML reader, whose
 * message records feed the per-message tests and the comparison with a fresh lupdate run. Tests of
 * live lookup install an AppTranslator on the application, switch its locale name and remove it at
 * the end, because an installed translator acts on the whole process. Most tests are tables: a
 * data slot adds rows and the slot of the same name runs once per row. The process default locale
 * is set to Arabic before the first of them, so a helper that leans on it shows up as a wrong
 * digit or name.
 */
#include "domain/failure_reason.h"
#include "features/common/text_tools.h"
#include "l10n/app_translator.h"
#include "l10n/bidi.h"
#include "l10n/date_formats.h"

#include <algorithm>
#include <memory>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <QXmlStreamReader>

namespace {

// These two serve both as locale names for the translator and as the suffix of the translation
// file's name.
const QString english = QStringLiteral("en");
const QString hebrew = QStringLiteral("he");

// Reads up to the terminating zero, so it suits u"" literals and not a buffer without one.
QString text(const char16_t* utf16)
{
    return QString::fromUtf16(utf16);
}

// The path points into the source tree, so the tests read the editable .ts files and not what the
// program was built with.
QString translationFile(const QString& language)
{
    return QStringLiteral(CORVINA_SOURCE_DIR "/src/l10n/corvina_%1.ts").arg(language);
}

// One message of a translation file.
struct Message {
    QString context;
    QString source;
    QString comment;
    // Set when the text depends on a count. It decides how many forms are expected and which
    // element of the file they are read from.
    bool numerus = false;
    // False as soon as the translation element carries a type attribute, whatever the type is.
    bool finished = true;
    QStringList forms; // the translation, or its plural forms

    // Compares the forms and the finished flag too, so filesMatchTheCode() notices a changed
    // translation state and not just a changed source text.
    bool operator==(const Message&) const = default;
};

QList<Message> readMessages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    // readNextStartElement() also returns false at each closing tag. Stopping there would end the
    // walk after the first message, so the loop goes on until the reader is at its end, and the
    // check below skips the closing tags.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement()) {
            continue;
        }
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            Message message;
            // The name stays in force until the next context's name replaces it.
            message.context = context;
            message.numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
            messages.append(message);
        } else if (xml.name() == u"source") {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == u"comment") {
            messages.last().comment = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QStringView type = xml.attributes().value(QStringLiteral("type"));
            // A message that lupdate has just added is marked unfinished and so gets false here.
            messages.last().finished = type.isEmpty();
            // A plural translation holds child elements, and readElementText() would raise an
            // error on them and end the parse. They are left for the loop, which meets them as
            // numerusform elements.
            if (!messages.last().numerus) {
                // An empty translation still gives a list of one, holding an empty string. The
                // count of forms is then right, and it is the check for an empty form that fails.
                messages.last().forms = {xml.readElementText()};
            }
        } else if (xml.name() == u"numerusform") {
            // Appended in file order, so the last entry is the form for larger counts.
            messages.last().forms.append(xml.readElementText());
        }
    }
    return messages;
}

// Counts the letters alef to tav alone. A text with nothing but vowel points, Latin letters or
// digits gives false.
bool hasHebrewLetter(const QString& value)
{
    return std::any_of(value.cbegin(), value.cend(),
                       [](QChar c) { return c >= u'\u05D0' && c <= u'\u05EA'; });
}

// Whether the paragraph's direction, taken from its first strong character, is left to right. The
// placeholders are left out: their values decide for themselves.
bool firstStrongIsLatin(const QString& value)
{
    // Without this, the letter n of "%n" would count as a strong Latin character, and a Hebrew
    // text that opens with a count would be taken for a left-to-right one.
    static const QRegularExpression placeholder(QStringLiteral("%(n|\\d+)"));
    const QString text = QString(value).remove(placeholder);
    for (QChar c : text) {
        // Digits, spaces and punctuation have weaker direction classes and fall through to the
        // next character: in "12 HD" the H decides.
        switch (c.direction()) {
        case QChar::DirL:
            return true;
        case QChar::DirR:
        case QChar::DirAL:
            return false;
        default:
            break;
        }
    }
    // A text with no strong character at all, such as "12:30" or an empty one, lands here.
    return false;
}

bool hasLetter(const QString& value)
{
    return std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.isLetter(); });
}

// The numbered placeholders (%1 … %9) a text inserts values at.
QSet<QString> placeholders(const QString& value)
{
    // Takes one digit after the sign, and leaves "%n" out; the plural tests look for that one
    // themselves. As the result is a set, a translation may reorder or repeat its values: "%2, %1"
    // equals "%1 and %2".
    static const QRegularExpression numbered(QStringLiteral("%[1-9]"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : numbered.globalMatch(value)) {
        found.insert(match.captured());
    }
    return found;
}

// A view's text in a language, as qsTr() in the QML file named by context gives it.
QString translated(const QString& localeName, const char* context, const char* source, int n = -1)
{
    // The translator lives for this one lookup, so a row can't leave its language behind for the
    // next.
    AppTranslator translator;
    translator.setLocaleName(localeName);
    QCoreApplication::installTranslator(&translator);
    // With n at -1, translate() treats the text as one without a count and leaves "%n" alone. From
    // 0 upwards it picks the plural form and inserts the number.
    const QString result = QCoreApplication::translate(context, source, nullptr, n);
    QCoreApplication::removeTranslator(&translator);
    return result;
}

using Format = QString (*)(const QDateTime&, const QString&);

} // namespace

// QTest stores row values as QVariant, so these types need a metatype before they can be columns.
// The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Format)
Q_DECLARE_METATYPE(FailureKind)
Q_DECLARE_METATYPE(Message)

class TestL10n : public QObject {
    Q_OBJECT

private slots:
    // QTest finds the slots by name: initTestCase() runs first, and a slot with a partner ending
    // in _data runs once for each row that the partner adds.
    void initTestCase();
    void hebrewMessage_data();
    void hebrewMessage();
    void englishPluralForms_data();
    void englishPluralForms();
    void filesMatchTheCode();
    void givenPairs_data();
    void givenPairs();
    void sentences_data();
    void sentences();
    void qmlRetranslates();
    void failureTexts_data();
    void failureTexts();
    void hasRtl_data();
    void hasRtl();
    void isolate();
    void neutralizeDirection_data();
    void neutralizeDirection();
    void dateFormats_data();
    void dateFormats();
    void programmeTimes_data();
    void programmeTimes();
};

// The default reaches every QLocale constructed without arguments from here on, for the rest of
// the process. The expected values further down, such as "09:05" and "Loaded 120 channels", hold
// only if the code under test doesn't use one for them.
void TestL10n::initTestCase()
{
    // A machine locale with its own digits and names: nothing may come from it.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
}

void TestL10n::hebrewMessage_data()
{
    QTest::addColumn<Message>("message");
    const QList<Message> messages = readMessages(translationFile(hebrew));
    // A wrong path would find nothing and pass.
    QVERIFY(messages.size() > 100);
    for (const Message& message : messages) {
        // The row is named after the context and source, so a failure names the message to mend.
        QTest::newRow(qPrintable(message.context + QStringLiteral(": ") + message.source)) << message;
    }
}

// Every text of the views has a whole Hebrew sentence, with the same values inserted.
void TestL10n::hebrewMessage()
{
    QFETCH(Message, message);
    QVERIFY(message.finished);
    // Of the two plural forms, the first is for one and the second for larger counts, as the rows
    // with 1 and 120 in sentences_data() show.
    QCOMPARE(message.forms.size(), message.numerus ? 2 : 1);
    for (const QString& form : message.forms) {
        QVERIFY(!form.isEmpty());
        // A source made of digits, signs or numbered placeholders, like "%1:%2", has nothing to
        // translate and may stay as it is.
        if (hasLetter(message.source)) {
            QVERIFY2(hasHebrewLetter(form), qPrintable(form));
        }
        // A Hebrew sentence that opens with a Latin name would be laid out left to right: a
        // right-to-left mark in front keeps it a Hebrew paragraph.
        if (hasHebrewLetter(form) && firstStrongIsLatin(form)) {
            // The mark is itself a strong right-to-left character. A form that opens with it
            // already gets false from firstStrongIsLatin() and doesn't come this far.
            QVERIFY2(form.startsWith(u'\u200F'), qPrintable(form));
        }
        // A placeholder lost in translation would drop its value from the sentence, and an extra
        // one would be shown to the user as it stands.
        QCOMPARE(placeholders(form), placeholders(message.source));
    }
    if (message.numerus) {
        QVERIFY(message.source.contains(u"%n"));
        // The last form alone must hold the number. The singular may say it in words, as the
        // Hebrew for one loaded channel and for "every hour" does.
        QVERIFY2(message.forms.last().contains(u"%n"), qPrintable(message.forms.last()));
    }
}

void TestL10n::englishPluralForms_data()
{
    QTest::addColumn<Message>("message");
    for (const Message& message : readMessages(translationFile(english))) {
        QTest::newRow(qPrintable(message.context + QStringLiteral(": ") + message.source)) << message;
    }
}

// English needs the translation file only for its singular and plural.
void TestL10n::englishPluralForms()
{
    QFETCH(Message, message);
    // The file is made with lupdate's -pluralonly option, so a plain message in it means that it
    // was updated without the option.
    QVERIFY(message.numerus);
    QVERIFY(message.finished);
    QCOMPARE(message.forms.size(), 2);
    for (const QString& form : message.forms) {
        // Stricter than for Hebrew: the English singular names its number too, as in "Loaded 1
        // channel".
        QVERIFY(form.contains(u"%n"));
        QCOMPARE(placeholders(form), placeholders(message.source));
    }
}

// The translation files hold exactly the texts of the code: lupdate over the sources adds nothing
// and drops nothing.
void TestL10n::filesMatchTheCode()
{
    // lupdate rewrites the file it is given, so it works on a copy in a temporary folder and the
    // source tree stays untouched.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& language : {hebrew, english}) {
        const QString copy = dir.filePath(QFileInfo(translationFile(language)).fileName());
        QVERIFY(QFile::copy(translationFile(language), copy));
        // Dropping obsolete entries is what makes a text removed from the code vanish from the
        // copy; otherwise it would stay there and the second comparison below would not see it
        // gone.
        QStringList arguments{"-extensions", "cpp,h,qml,js", "-locations", "none", "-no-obsolete"};
        if (language == english) {
            arguments << "-pluralonly";
        }
        arguments << QStringLiteral(CORVINA_SOURCE_DIR "/src") << "-ts" << copy;
        QProcess lupdate;
        lupdate.start(QStringLiteral(CORVINA_LUPDATE), arguments);
        // False when lupdate could not be started as well as when it runs past 60 seconds, so the
        // exit code is read only from a finished run.
        QVERIFY(lupdate.waitForFinished(60'000));
        QCOMPARE(lupdate.exitCode(), 0);

        // Both files go through the same reader, so differences in layout or in the order of
        // messages don't count, and only the fields of Message do.
        const QList<Message> updated = readMessages(copy);
        const QList<Message> kept = readMessages(translationFile(language));
        QStringList differences;
        // Compared in both directions, since each finds what the other misses. If "Close" became
        // "Shut" in the code, this loop would report "Shut" as new and the next one "Close" as
        // gone.
        for (const Message& message : updated) {
            if (!kept.contains(message)) {
                differences << QStringLiteral("new or changed: ") + message.context + QStringLiteral(": ") +
                                   message.source;
            }
        }
        for (const Message& message : kept) {
            if (!updated.contains(message)) {
                differences << QStringLiteral("no longer in the code: ") + message.context +
                                   QStringLiteral(": ") + message.source;
            }
        }
        // The differences are gathered first and reported together, so one run shows the full list
        // for a language.
        QVERIFY2(differences.isEmpty(),
                 qPrintable(language + QStringLiteral(" (build the update_translations target):\n") +
                            differences.join(u'\n')));
    }
}

void TestL10n::givenPairs_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("expected");
    // Kept as UTF-16 literals, and turned into QString by text() when the rows are made.
    const std::pair<const char16_t*, const char16_t*> pairs[] = {
        {u"Now", u"עכשיו"},
        {u"Next", u"אחר כך"},
        {u"Program guide (EPG)", u"מדריך שידורים (EPG)"},
        {u"Watch", u"צפה"},
        {u"Close", u"סגור"},
        {u"Cancel", u"ביטול"},
        {u"Automatic", u"אוטומטי"},
        {u"No guide", u"ללא מדריך"},
        {u"from playlist", u"מהרשימה"},
    };
    for (const auto& [englishForm, hebrewForm] : pairs) {
        QTest::newRow(qPrintable(text(englishForm))) << text(englishForm) << text(hebrewForm);
    }
}

// Texts whose Hebrew form is given: the same wherever a view says them.
void TestL10n::givenPairs()
{
    // Hides the locale name of the same name above: in this slot it is the source text of the row.
    QFETCH(QString, english);
    QFETCH(QString, expected);
    int places = 0;
    for (const Message& message : readMessages(translationFile(hebrew))) {
        if (message.source == english) {
            ++places;
            // The same source can occur in several contexts, and each must have this Hebrew.
            // Comparing whole lists also demands a single form, so a plural message would fail.
            QCOMPARE(message.forms, QStringList{expected});
        }
    }
    // Without this, a text that is no longer in the file would pass with nothing compared.
    QVERIFY(places > 0);
}

// The n column is -1 for a text without a count. The context must match the QML file's name, as it
// is part of the lookup key.
void TestL10n::sentences_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one channel loaded")
        << hebrew << QByteArray("Snack") << QByteArray("Loaded %n channel(s)") << 1 << text(u"נטען ערוץ אחד");
    QTest::newRow("channels loaded") << hebrew << QByteArray("Snack") << QByteArray("Loaded %n channel(s)")
                                     << 120 << text(u"נטענו 120 ערוצים");
    QTest::newRow("one channel loaded, English")
        << english << QByteArray("Snack") << QByteArray("Loaded %n channel(s)") << 1 << "Loaded 1 channel";
    QTest::newRow("channels loaded, English")
        << english << QByteArray("Snack") << QByteArray("Loaded %n channel(s)") << 120
        << "Loaded 120 channels";
    // Zero takes the English plural form.
    QTest::newRow("no line skipped, English")
        << english << QByteArray("Snack") << QByteArray("%n line(s) skipped") << 0 << "0 lines skipped";
    // The expected text has no digit in it: the singular form replaces the number by its wording.
    QTest::newRow("every hour") << hebrew << QByteArray("AutoRefreshRow") << QByteArray("Every %n h") << 1
                                << text(u"כל שעה");
    QTest::newRow("every 12 hours") << hebrew << QByteArray("AutoRefreshRow") << QByteArray("Every %n h")
                                    << 12 << text(u"כל 12 שעות");
    // The count is inserted as plain digits, without a thousands separator.
    QTest::newRow("guide programmes") << hebrew << QByteArray("GuideSection") << QByteArray("%n programme(s)")
                                      << 4800 << text(u"4800 תוכניות");
    // A language without a translation file gets English, including its plural forms: "2 channels"
    // and not the raw "%n channel(s)".
    QTest::newRow("other language") << QStringLiteral("fr") << QByteArray("SourceCard")
                                    << QByteArray("%n channel(s)") << 2 << "2 channels";
    // The lookup leaves "%1" in place, as inserting the value is up to the view.
    QTest::newRow("whole sentence") << hebrew << QByteArray("DeleteSourceDialog")
                                    << QByteArray("Delete source \"%1\" and all of its channels?") << -1
                                    << text(u"למחוק את המקור \"%1\" ואת כל הערוצים שלו?");
    // "Cancel" has a Hebrew form in the file, but not under this context, so the source text comes
    // back.
    QTest::newRow("text of another view")
        << hebrew << QByteArray("NoSuchView") << QByteArray("Cancel") << -1 << "Cancel";
}

void TestL10n::sentences()
{
    QFETCH(QString, localeName);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(translated(localeName, context.constData(), source.constData(), n), expected);
}

// Shows that texts already on screen follow a change of language: the same object is read in
// English, in Hebrew and in English again, without being created anew.
void TestL10n::qmlRetranslates()
{
    // No locale name is set at first. The expected "Loaded 5 channels" below shows that the
    // English plural forms are in use even so.
    AppTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Named as the view whose texts it borrows: qsTr() looks them up under the file's name.
    component.setData("import QtQml\n"
                      "QtObject {\n"
                      "    property int count: 5\n"
                      "    property string label: qsTr(\"Couldn't save: the disk is full\")\n"
                      "    property string report: loaded(count)\n"
                      "    function loaded(n) { return qsTr(\"Loaded %n channel(s)\", \"\", n) }\n"
                      "}",
                      QUrl("qrc:/l10n/Snack.qml"));
    std::unique_ptr<QObject> probe(component.create());
    // create() returns null when the QML has an error, and errorString() then says which.
    QVERIFY2(probe, qPrintable(component.errorString()));
    QCOMPARE(probe->property("label").toString(), "Couldn't save: the disk is full");
    QCOMPARE(probe->property("report").toString(), "Loaded 5 channels");

    translator.setLocaleName(hebrew);
    // Changing the locale name affects later lookups, while the two properties keep the strings
    // they hold. This makes the engine evaluate the bindings again.
    engine.retranslate();
    QCOMPARE(probe->property("label").toString(), text(u"לא ניתן היה לשמור: הדיסק מלא"));
    // A text made in a function the binding calls follows too.
    QCOMPARE(probe->property("report").toString(), text(u"נטענו 5 ערוצים"));

    translator.setLocaleName(english);
    engine.retranslate();
    QCOMPARE(probe->property("report").toString(), "Loaded 5 channels");
    QCoreApplication::removeTranslator(&translator);
}

// Each row ties four things together: the kind, the value carried with it, the English message and
// the Hebrew shown. A kind that carries no value has an empty one.
void TestL10n::failureTexts_data()
{
    QTest::addColumn<FailureKind>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("hebrewText");

    QTest::newRow("file") << FailureKind::FileNotFound << "/home/a b/tv.m3u"
                          << "File not found: /home/a b/tv.m3u" << text(u"הקובץ לא נמצא: /home/a b/tv.m3u");
    QTest::newRow("folder") << FailureKind::FolderNotFound << "/media/films"
                            << "Folder not found: /media/films" << text(u"התיקייה לא נמצאה: /media/films");
    QTest::newRow("no videos") << FailureKind::NoVideoFiles << "/media/films"
                               << "No video files found in /media/films"
                               << text(u"לא נמצאו קובצי וידאו בתיקייה /media/films");
    QTest::newRow("no channels") << FailureKind::NoChannels << ""
                                 << "No channels found in playlist" << text(u"לא נמצאו ערוצים ברשימת ההשמעה");
    QTest::newRow("playlist size") << FailureKind::PlaylistTooLarge << "512 MB"
                                   << "The playlist is larger than 512 MB"
                                   << text(u"רשימת ההשמעה גדולה מ־512 MB");
    // The value is text that is inserted as it stands, with its separators.
    QTest::newRow("entries") << FailureKind::TooManyEntries << "2,000,000"
                             << "The playlist has more than 2,000,000 entries"
                             << text(u"ברשימת ההשמעה יש יותר מ־2,000,000 פריטים");
    QTest::newRow("guide size") << FailureKind::GuideTooLarge << "2 GB"
                                << "The guide is larger than 2 GB" << text(u"המדריך גדול מ־2 GB");
    QTest::newRow("status") << FailureKind::HttpStatus << "404"
                            << "HTTP 404" << text(u"שגיאת HTTP 404");
    QTest::newRow("too slow") << FailureKind::TooSlow << ""
                              << "The server is sending too slowly" << text(u"השרת שולח לאט מדי");
    // Times are carried in milliseconds. 600000 divides evenly by 1000 and is shown as 600
    // seconds; the next two rows cover the singular, 1000 as "1 second", and 1500, which is not a
    // whole number of seconds and stays in ms.
    QTest::newRow("whole seconds") << FailureKind::DownloadTooLong << "600000"
                                   << "Timed out: the download took longer than 600 seconds"
                                   << text(u"תם הזמן: ההורדה נמשכה יותר מ־600 שניות");
    QTest::newRow("one second") << FailureKind::NoAnswer << "1000"
                                << "Timed out: no answer from the server within 1 second"
                                << text(u"תם הזמן: השרת לא ענה בתוך שנייה אחת");
    QTest::newRow("milliseconds") << FailureKind::NoData << "1500"
                                  << "Timed out: no data from the server for 1500 ms"
                                  << text(u"תם הזמן: לא הגיעו נתונים מהשרת במשך 1500 מילישניות");
    QTest::newRow("redirects") << FailureKind::TooManyRedirects << ""
                               << "The server redirected too many times"
                               << text(u"השרת הפנה לכתובת אחרת יותר מדי פעמים");
    QTest::newRow("cut off") << FailureKind::DownloadCut << ""
                             << "The download was cut off before its end" << text(u"ההורדה נקטעה לפני סופה");
    QTest::newRow("gzip start") << FailureKind::GzipStart << ""
                                << "Cannot start gzip decompression"
                                << text(u"לא ניתן להתחיל לפרוס את נתוני ה־gzip");
    QTest::newRow("gzip cut") << FailureKind::GzipCut << ""
                              << "Unexpected end of gzip data" << text(u"נתוני ה־gzip נקטעו באמצע");
    // The detail comes from a library and stays in English inside the Hebrew sentence.
    QTest::newRow("gzip bad") << FailureKind::GzipBad << "invalid block type"
                              << "Bad gzip data: invalid block type"
                              << text(u"נתוני gzip פגומים: invalid block type");
    QTest::newRow("cancelled") << FailureKind::Cancelled << ""
                               << "Cancelled" << text(u"בוטל");
    QTest::newRow("source gone") << FailureKind::SourceGone << ""
                                 << "This source no longer exists." << text(u"המקור הזה כבר לא קיים.");
    QTest::newRow("not loaded") << FailureKind::NotLoaded << ""
                                << "not loaded" << text(u"לא נטען");
    QTest::newRow("parse") << FailureKind::Parse << "Premature end of document."
                           << "parse: Premature end of document."
                           << text(u"שגיאת קריאה: Premature end of document.");
    // The reading is said in the interface language too.
    QTest::newRow("parse of a known failure")
        << FailureKind::Parse << "The guide is larger than 2 GB"
        << "parse: The guide is larger than 2 GB" << text(u"שגיאת קריאה: המדריך גדול מ־2 GB");
    // Words that match no known form are kept whole as the value and shown unchanged in both
    // languages.
    QTest::newRow("a library's own words") << FailureKind::Other << "Connection refused"
                                           << "Connection refused"
                                           << "Connection refused";
    // Begins like the status message but has no number, so it must not be taken for one.
    QTest::newRow("near a form but not it") << FailureKind::Other << "HTTP"
                                            << "HTTP"
                                            << "HTTP";
    // Has the wording of the no-data message with "ever" where the number belongs, so the text has
    // to come through untouched.
    QTest::newRow("a time that is not one")
        << FailureKind::Other << "Timed out: no data from the server for ever"
        << "Timed out: no data from the server for ever"
        << "Timed out: no data from the server for ever";
}

// A failure made in the code is stored and logged in English, and shown in the interface language:
// the English the view shows is the message itself, word for word.
void TestL10n::failureTexts()
{
    QFETCH(FailureKind, kind);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, hebrewText);

    // Other has no sentence of its own to build, so for it only the way back from the message is
    // tested.
    if (kind != FailureKind::Other) {
        QCOMPARE(failureMessage(kind, value), message);
    }
    // The reverse of the check above: kind and value must be recovered from the stored English
    // alone. "Timed out: no answer from the server within 1 second" has to give NoAnswer and
    // "1000" again.
    QCOMPARE(failureReason(message), (FailureReason{kind, kind == FailureKind::Other ? message : value}));
    // What the views read: the kind by name and the value.
    const QStringList reason = TextTools::failureReason(message);
    // Checked before the two at() calls, which need both entries to be there.
    QCOMPARE(reason.size(), 2);
    // Pins down one name, "other", and that no other kind uses it.
    QCOMPARE(reason.at(0) == QLatin1String("other"), kind == FailureKind::Other);
    QCOMPARE(reason.at(1), kind == FailureKind::Other ? message : failureReason(message).value);

    AppTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QQmlEngine engine;
    // Lets the engine find the Corvina.Common module, which is built into the resources.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Corvina.Common\n"
                      "QtObject { function describe(message) { return FailureText.describe(message) } }",
                      QUrl());
    std::unique_ptr<QObject> probe(component.create());
    QVERIFY2(probe, qPrintable(component.errorString()));
    // Runs the QML function afresh on each call, so the second call below sees the new language
    // without retranslate(), which is needed for bindings.
    const auto describe = [&] {
        // Functions of QML without declared types take and return QVariant, so the call has to use
        // it on both sides. If the call failed, this would stay invalid and give an empty string,
        // which matches no row's message.
        QVariant result;
        QMetaObject::invokeMethod(probe.get(), "describe", Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, message));
        return result.toString();
    };
    QCOMPARE(describe(), message);
    translator.setLocaleName(hebrew);
    QCOMPARE(describe(), hebrewText);
    QCoreApplication::removeTranslator(&translator);
}

// The rows fix the range at U+0590 to U+08FF, both ends included, with one row just outside each
// end.
void TestL10n::hasRtl_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("expected");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("Latin with digits") << "Channel 12 HD (1080p)" << false;
    QTest::newRow("one Hebrew letter") << text(u"News א 24") << true;
    // A vowel point is no letter, yet it counts: the test is by range and not by kind of
    // character.
    QTest::newRow("Hebrew points only") << text(u"\u05B0") << true;
    QTest::newRow("Arabic") << text(u"الأخبار") << true;
    QTest::newRow("last of the range") << text(u"x\u08FF") << true;
    QTest::newRow("first of the range") << text(u"\u0590") << true;
    QTest::newRow("just below the range") << text(u"\u058F") << false;
    QTest::newRow("just above the range") << text(u"\u0900") << false;
    // The right-to-left mark and the isolates lie outside the range, so a text that merely carries
    // them is not right-to-left.
    QTest::newRow("directional marks") << text(u"\u200F\u2068abc\u2069") << false;
    QTest::newRow("Cyrillic and Greek") << text(u"Новости Ελληνικά") << false;
}

void TestL10n::hasRtl()
{
    QFETCH(QString, value);
    QFETCH(bool, expected);
    // The :: is needed because the slot has the same name and would hide the function under test.
    // The same goes for isolate, neutralizeDirection and programmeTimes below.
    QCOMPARE(::hasRtl(value), expected);
}

void TestL10n::isolate()
{
    // U+2068 opens an isolate whose direction comes from its own first strong character, and
    // U+2069 closes it, so the name can't disturb the text around it.
    QCOMPARE(::isolate(text(u"חדשות 12")), text(u"\u2068חדשות 12\u2069"));
    // An empty text gets the pair of marks as well.
    QCOMPARE(::isolate(""), text(u"\u2068\u2069"));
}

// The rows set out what goes and what stays: embeddings and overrides are removed whether closed
// or not, isolates stay if they are properly closed, and the plain marks U+200E and U+200F stay.
void TestL10n::neutralizeDirection_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain text") << "Channel 12 HD"
                                << "Channel 12 HD";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("Hebrew with marks")
        << text(u"חדשות 12\u200F HD\u200E") << text(u"חדשות 12\u200F HD\u200E");
    QTest::newRow("override never closed") << text(u"\u202Egnp.exe Channel") << "gnp.exe Channel";
    QTest::newRow("override at the end") << text(u"Channel\u202E") << "Channel";
    // Closed or not, an override shows its text reversed.
    QTest::newRow("closed override") << text(u"a\u202Dgnp.exe\u202C Channel") << "agnp.exe Channel";
    QTest::newRow("embeddings") << text(u"\u202Aab\u202C\u202Bcd\u202C") << "abcd";
    QTest::newRow("nested overrides") << text(u"\u202B\u202Eab\u202Ccd\u202C") << "abcd";
    // Covers both closers, U+202C of embeddings and overrides and U+2069 of isolates; neither has
    // anything to close here.
    QTest::newRow("closer without opener") << text(u"ab\u202C\u2069cd") << "abcd";
    QTest::newRow("balanced isolates stay")
        << text(u"News \u2067חדשות\u2069 \u2066HD\u2069") << text(u"News \u2067חדשות\u2069 \u2066HD\u2069");
    QTest::newRow("nested isolates stay")
        << text(u"\u2068a\u2067b\u2069c\u2069") << text(u"\u2068a\u2067b\u2069c\u2069");
    QTest::newRow("isolate never closed") << text(u"\u2067ab") << "ab";
    // The closer belongs to the innermost open isolate, so U+2066 keeps its pair and the outer
    // U+2068 is the one dropped.
    QTest::newRow("outer isolate never closed") << text(u"\u2068a\u2066b\u2069c") << text(u"a\u2066b\u2069c");
    // The override goes although the isolate around it is balanced and stays.
    QTest::newRow("override inside an isolate") << text(u"\u2068a\u202Eb\u2069") << text(u"\u2068ab\u2069");
    // A line feed ends the paragraph and with it any open isolate, so the opener and the closer
    // are both unpaired and both removed.
    QTest::newRow("isolate closed in the next paragraph") << text(u"\u2067a\nb\u2069") << "a\nb";
}

void TestL10n::neutralizeDirection()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QCOMPARE(::neutralizeDirection(value), shown);
    // Cleaning a cleaned text must change nothing, so the function may be applied twice without
    // harm.
    QCOMPARE(::neutralizeDirection(shown), shown);
}

// The function under test is itself a column, which lets one slot cover the four formatters.
void TestL10n::dateFormats_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("expected");

    const QDateTime morning(QDate(2026, 12, 16), QTime(9, 5)); // a Wednesday
    // A day and month of one digit, to show that dates are not padded while times are.
    const QDateTime earlyInYear(QDate(2026, 3, 5), QTime(9, 5));
    const QDateTime midnight(QDate(2026, 12, 19), QTime(0, 0)); // a Saturday
    const QDateTime evening(QDate(2026, 12, 16), QTime(23, 59));

    // The cast gives the row value the exact type of the column, which QTest checks; a bare
    // function name would be deduced as a function type.
    QTest::newRow("Hm en leading zero") << Format(formatTime) << english << morning << "09:05";
    QTest::newRow("Hm he leading zero") << Format(formatTime) << hebrew << morning << "09:05";
    QTest::newRow("Hm en midnight") << Format(formatTime) << english << midnight << "00:00";
    QTest::newRow("Hm en evening is 24-hour") << Format(formatTime) << english << evening << "23:59";
    QTest::newRow("Hm he evening") << Format(formatTime) << hebrew << evening << "23:59";
    QTest::newRow("E en") << Format(formatWeekday) << english << morning << "Wed";
    QTest::newRow("E he") << Format(formatWeekday) << hebrew << morning << text(u"יום ד׳");
    // Saturday has a name of its own in Hebrew, without the word for "day" that the other weekday
    // rows have.
    QTest::newRow("E he Saturday") << Format(formatWeekday) << hebrew << midnight << text(u"שבת");
    QTest::newRow("MMMEd en") << Format(formatMonthDay) << english << morning << "Wed, Dec 16";
    QTest::newRow("MMMEd he") << Format(formatMonthDay) << hebrew << morning << text(u"יום ד׳, 16 בדצמ׳");
    QTest::newRow("MMMEd he single-digit day")
        << Format(formatMonthDay) << hebrew << earlyInYear << text(u"יום ה׳, 5 במרץ");
    // A language other than the two falls back to English, as the translated texts do.
    QTest::newRow("MMMEd other language is English")
        << Format(formatMonthDay) << "fr" << morning << "Wed, Dec 16";
    // English puts the month first with slashes, Hebrew the day first with dots; the time is the
    // same 24-hour form in both.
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
    // The separator is an en dash, and the start comes first in the string for both languages.
    QTest::newRow("en") << english << QDateTime(day, QTime(20, 5)) << QDateTime(day, QTime(21, 0))
                        << text(u"20:05–21:00");
    QTest::newRow("he") << hebrew << QDateTime(day, QTime(20, 5)) << QDateTime(day, QTime(21, 0))
                        << text(u"20:05–21:00");
    // The stop lies on the next day, and only its time is shown: nothing marks the change of date.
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

// The .moc file included after this is needed because the class with Q_OBJECT is declared in a
// source file and not in a header.
QTEST_MAIN(TestL10n)
#include "tst_l10n.moc"
