/*
 * Checks how subtitle languages are reduced to one short code, which spellings and code page
 * belong to a language, and which files count as subtitles. Each check is a table of rows with a
 * slot that compares one call per row. A missing language is an empty optional throughout, which
 * keeps it apart from an empty text.
 */
#include "core/subtitles.h"

#include <QtTest>

// Lets a test column hold an optional string, since QTest passes the columns through Qt's
// meta-type system.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestSubtitles : public QObject {
    Q_OBJECT

private slots:
    void normalizeLanguage_data();
    void normalizeLanguage();
    void languageForms_data();
    void languageForms();
    void subtitleFiles_data();
    void subtitleFiles();
};

void TestSubtitles::normalizeLanguage_data()
{
    QTest::addColumn<std::optional<QString>>("tag");
    QTest::addColumn<std::optional<QString>>("expected");

    const std::optional<QString> none;
    const auto text = [](const char* value) { return std::optional(QString::fromLatin1(value)); };
    QTest::newRow("alias") << text("heb") << text("he");
    QTest::newRow("alias in capitals") << text("HEB") << text("he");
    QTest::newRow("deprecated code") << text("iw") << text("he");
    // Only the part before the hyphen or underscore counts, so "he-IL" gives "he" and "pt_BR"
    // gives "pt".
    QTest::newRow("region") << text("he-IL") << text("he");
    QTest::newRow("underscore region") << text("pt_BR") << text("pt");
    QTest::newRow("English name") << text(" Hebrew ") << text("he");
    QTest::newRow("three letters") << text("eng") << text("en");
    QTest::newRow("bibliographic code") << text("ger") << text("de");
    // Words that say the language is not known give no language, unlike an unlisted code such as
    // "xx" below, which passes through unchanged.
    QTest::newRow("undetermined") << text("und") << none;
    QTest::newRow("unknown") << text("Unknown") << none;
    QTest::newRow("empty") << text("  ") << none;
    QTest::newRow("none") << none << none;
    QTest::newRow("not in the table") << text("xx") << text("xx");
}

void TestSubtitles::normalizeLanguage()
{
    QFETCH(std::optional<QString>, tag);
    QFETCH(std::optional<QString>, expected);
    QCOMPARE(::normalizeLanguage(tag), expected);
}

void TestSubtitles::languageForms_data()
{
    QTest::addColumn<std::optional<QString>>("language");
    QTest::addColumn<QString>("forms");
    QTest::addColumn<QString>("codepage");

    // The forms are one comma-separated string that begins with the short code itself.
    QTest::newRow("he") << std::optional<QString>(QStringLiteral("he")) << "he,heb,iw,hebrew"
                        << "cp1255";
    QTest::newRow("fr") << std::optional<QString>(QStringLiteral("fr")) << "fr,fre,fra,french"
                        << "auto";
    QTest::newRow("fa") << std::optional<QString>(QStringLiteral("fa")) << "fa,per,fas,persian"
                        << "cp1256";
    // The two lookups are independent: a language without other spellings yields just its own
    // code, yet can still have a code page.
    QTest::newRow("cs, not in the language table") << std::optional<QString>(QStringLiteral("cs")) << "cs"
                                                   << "cp1250";
    QTest::newRow("none") << std::optional<QString>() << QString() << "auto";
}

void TestSubtitles::languageForms()
{
    QFETCH(std::optional<QString>, language);
    QFETCH(QString, forms);
    QFETCH(QString, codepage);
    // Dereferencing an empty optional is undefined, so the row without a language checks the code
    // page alone and its forms column goes unused.
    if (language) {
        QCOMPARE(subtitleLanguages(*language), forms);
    }
    QCOMPARE(subtitleCodepage(language), codepage);
}

void TestSubtitles::subtitleFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("expected");

    QTest::newRow("capital extension") << "/films/Movie.SRT" << true;
    QTest::newRow("ass") << "C:\\films\\a.ass" << true;
    // Only the last extension decides, so ".srt" in the middle of a name does not count.
    QTest::newRow("text file named srt") << "movie.srt.txt" << false;
    QTest::newRow("video") << "movie.mkv" << false;
    // The name equals an extension but has no dot, so it is not one.
    QTest::newRow("no extension") << "srt" << false;
}

void TestSubtitles::subtitleFiles()
{
    QFETCH(QString, path);
    QFETCH(bool, expected);
    QCOMPARE(isSubtitleFile(path), expected);
}

QTEST_APPLESS_MAIN(TestSubtitles)
#include "tst_subtitles.moc"
