// The program's details as the About dialog, the system details and the contact message give them.
#include "app/about/app_info.h"
#include "app/about/contact_mail.h"

#include <QtTest>

// QTest::addColumn accepts only types declared to Qt's meta-type system, and the declaration has
// to stand at global scope before the first use of the column type.
Q_DECLARE_METATYPE(std::optional<QDateTime>)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestAppInfo : public QObject {
    Q_OBJECT

private slots:
    void describeOs_data();
    void describeOs();
    void describeSystem_data();
    void describeSystem();
    void systemInfoText_data();
    void systemInfoText();
    void contactMail_data();
    void contactMail();
};

void TestAppInfo::describeOs_data()
{
    QTest::addColumn<QString>("versionText");
    QTest::addColumn<QString>("expected");

    // The build number decides the name: 22631 is at least 22000, so "10" becomes "11" while the
    // edition "Pro" stays. The quotes and the version "10.0" are dropped from the result.
    QTest::newRow("Windows 11 reports itself as Windows 10")
        << QStringLiteral("\"Windows 10 Pro\" 10.0 (Build 22631)")
        << QStringLiteral("Windows 11 Pro (Build 22631)");
    QTest::newRow("Windows 10 stays") << QStringLiteral("\"Windows 10 Pro\" 10.0 (Build 19045)")
                                      << QStringLiteral("Windows 10 Pro (Build 19045)");
    // This row and the next hold the boundary from both sides: 22000 already counts as Windows 11,
    // 21999 still as Windows 10.
    QTest::newRow("first build of Windows 11") << QStringLiteral("\"Windows 10 Home\" 10.0 (Build 22000)")
                                               << QStringLiteral("Windows 11 Home (Build 22000)");
    QTest::newRow("last build before it") << QStringLiteral("\"Windows 10 Home\" 10.0 (Build 21999)")
                                          << QStringLiteral("Windows 10 Home (Build 21999)");
    // Without a quoted name the result falls back to plain "Windows", and without a build the
    // parentheses go too, so no empty "(Build )" is left.
    QTest::newRow("no quotes, no build") << QStringLiteral("10.0") << QStringLiteral("Windows");
    // A build above the boundary does not add "11" by itself; it only changes a name that was
    // given.
    QTest::newRow("a build but no name")
        << QStringLiteral("10.0 (Build 22631)") << QStringLiteral("Windows (Build 22631)");
    QTest::newRow("server name kept") << QStringLiteral("\"Windows Server 2022\" 10.0 (Build 20348)")
                                      << QStringLiteral("Windows Server 2022 (Build 20348)");
}

void TestAppInfo::describeOs()
{
    QFETCH(QString, versionText);
    QFETCH(QString, expected);
    // The leading :: is needed: inside the class, the test slot of the same name hides the
    // function under test. The same holds for the other calls written this way below.
    QCOMPARE(::describeOs(versionText), expected);
}

void TestAppInfo::describeSystem_data()
{
    QTest::addColumn<QString>("prettyName");
    QTest::addColumn<QString>("kernelType");
    QTest::addColumn<QString>("kernelVersion");
    QTest::addColumn<QString>("expected");

    // The kernel type arrives in lower case and is shown capitalised, joined to the name by a
    // comma.
    QTest::newRow("Linux") << QStringLiteral("Debian GNU/Linux 12 (bookworm)") << QStringLiteral("linux")
                           << QStringLiteral("6.1.0-18-amd64")
                           << QStringLiteral("Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64");
    // The comma belongs to the join, so a missing name must not leave one at the start, nor a
    // missing kernel one at the end, as the next row checks.
    QTest::newRow("no name") << QString() << QStringLiteral("linux") << QStringLiteral("6.1.0")
                             << QStringLiteral("Linux 6.1.0");
    QTest::newRow("no kernel") << QStringLiteral("macOS Sonoma (14.4)") << QString() << QString()
                               << QStringLiteral("macOS Sonoma (14.4)");
}

void TestAppInfo::describeSystem()
{
    QFETCH(QString, prettyName);
    QFETCH(QString, kernelType);
    QFETCH(QString, kernelVersion);
    QFETCH(QString, expected);
    QCOMPARE(::describeSystem(prettyName, kernelType, kernelVersion), expected);
}

void TestAppInfo::systemInfoText_data()
{
    QTest::addColumn<std::optional<QDateTime>>("builtAt");
    QTest::addColumn<std::optional<QString>>("mpv");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("engineLine");

    const std::optional<QString> mpv = QStringLiteral("mpv 0.35.1");
    // Only the day is shown. The time is local and close to midnight on purpose of the check:
    // converted to UTC in a zone five hours behind, 23:50 would be 04:50 on 8 March and the line
    // would show the wrong day.
    QTest::newRow("all known") << std::optional(QDateTime(QDate(2025, 3, 7), QTime(23, 50))) << mpv
                               << QStringLiteral("Corvina 1.4.2 (57), built 2025-03-07")
                               << QStringLiteral("Engine: mpv 0.35.1 / FFmpeg 5.1.6");
    // An unknown build time removes the whole ", built" part, while an unknown engine keeps its
    // place as "?", so the line count stays the same.
    QTest::newRow("build time and engine unknown")
        << std::optional<QDateTime>() << std::optional<QString>() << QStringLiteral("Corvina 1.4.2 (57)")
        << QStringLiteral("Engine: ? / FFmpeg 5.1.6");
}

void TestAppInfo::systemInfoText()
{
    QFETCH(std::optional<QDateTime>, builtAt);
    QFETCH(std::optional<QString>, mpv);
    QFETCH(QString, firstLine);
    QFETCH(QString, engineLine);

    // Designated initialisers must follow the order in which AppInfo declares its fields, so a
    // field moved there has to move here.
    const AppInfo info{
        .version = QStringLiteral("1.4.2"),
        .buildNumber = QStringLiteral("57"),
        .builtAt = builtAt,
        .mpvVersion = mpv,
        .ffmpegVersion = QStringLiteral("5.1.6"),
        .os = QStringLiteral("Debian GNU/Linux 12 (bookworm), Linux 6.1.0"),
        .runtimeVersion = QStringLiteral("6.4.2"),
    };
    // Comparing the split lines as a list fixes their number and order as well as their text. The
    // last argument, 3, comes back as the source count in the sixth line.
    QCOMPARE(::systemInfoText(info, QStringLiteral("he"), 3).split(QLatin1Char('\n')),
             QStringList({firstLine, QStringLiteral("OS: Debian GNU/Linux 12 (bookworm), Linux 6.1.0"),
                          engineLine, QStringLiteral("Qt 6.4.2"), QStringLiteral("Language: he"),
                          QStringLiteral("Sources: 3")}));
}

void TestAppInfo::contactMail_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");

    // A space has to be %20: in a mailto link "+" is a literal plus, not a space.
    QTest::newRow("spaces") << QStringLiteral("Corvina 1.4.2") << QStringLiteral("a b")
                            << QStringLiteral("mailto:hello@example.org?subject=Corvina%201.4.2&body=a%20b");
    // Each line feed becomes a single %0A, and hyphens stay as they are, but the colon in "OS:" is
    // encoded as %3A.
    QTest::newRow("line feeds and hyphens")
        << QStringLiteral("Corvina 1.4.2") << QStringLiteral("\n\n\n---\nOS: Linux")
        << QStringLiteral(
               "mailto:hello@example.org?subject=Corvina%201.4.2&body=%0A%0A%0A---%0AOS%3A%20Linux");
    // Text is encoded byte by byte from UTF-8, so "é" gives the two bytes C3 A9 and each Hebrew
    // letter gives two as well.
    QTest::newRow("non-Latin text")
        << QStringLiteral("שלום") << QStringLiteral("é")
        << QStringLiteral("mailto:hello@example.org?subject=%D7%A9%D7%9C%D7%95%D7%9D&body=%C3%A9");
    // Left bare, "&" would start another field, "#" would start the fragment and cut off the body,
    // and "%" would be read as the start of an escape.
    QTest::newRow("characters that would end a component")
        << QStringLiteral("a&b=c") << QStringLiteral("50% #1 ?x+y")
        << QStringLiteral("mailto:hello@example.org?subject=a%26b%3Dc&body=50%25%20%231%20%3Fx%2By");
}

void TestAppInfo::contactMail()
{
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QString, expected);

    const QUrl mail = ::contactMail(QStringLiteral("hello@example.org"), subject, body);
    QVERIFY(mail.isValid());
    // FullyEncoded is needed to see the link as it is sent; the default form of toString decodes
    // some escapes, such as spaces.
    QCOMPARE(mail.toString(QUrl::FullyEncoded), expected);
    // What an e-mail program reads back is what was written.
    const QUrlQuery query(mail);
    // FullyDecoded turns every escape back into its character, so the "%2B" of the last row must
    // return as "+".
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);
}

QTEST_GUILESS_MAIN(TestAppInfo)
#include "tst_app_info.moc"
