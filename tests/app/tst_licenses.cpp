/*
 * Checks the list of third-party components and their licences: its order, the texts that belong
 * to each entry and the versions it reports. The tests build the list with fixed player versions,
 * pick an entry by name and compare its fields. Licence files are also opened by path and searched
 * for in the text that licenseText() puts together. The expected versions of Qt, SQLite and zlib
 * come from the libraries themselves, so updating one needs no edit here.
 */
#include "app/about/licenses.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <sqlite3.h>
#include <zlib.h>

namespace {

// A line of each licence text that no other text has.
const QString lgpl3 = QStringLiteral("This version of the GNU Lesser General Public License incorporates");
// These phrases are searched for literally, so each must stand on one line of its text file; a
// line break inside it would not match.
const QString gpl3 = QStringLiteral("The GNU General Public License is a free, copyleft license");
const QString lgpl21 = QStringLiteral("Version 2.1, February 1999");
const QString gpl2 = QStringLiteral("Version 2, June 1991");

const QString mpvVersion = QStringLiteral("0.35.1");
// The player's versions are handed in by the caller. This one has a packaging suffix, which must
// come through uncut.
const QString ffmpegVersion = QStringLiteral("5.1.9-0+deb12u1");

// Builds the list anew and returns a copy of the first entry with that name. An unknown name gives
// an empty entry, which texts() rejects; the version row that expects an empty string relies on
// that.
LicenseEntry entryNamed(const QString& name)
{
    const QList<LicenseEntry> entries = licenseEntries(mpvVersion, ffmpegVersion);
    const auto found = std::find_if(entries.cbegin(), entries.cend(),
                                    [&](const LicenseEntry& entry) { return entry.name == name; });
    return found == entries.cend() ? LicenseEntry{} : *found;
}

} // namespace

class TestLicenses : public QObject {
    Q_OBJECT

private slots:
    void order();
    void texts_data();
    void texts();
    void versions_data();
    void versions();
    void qcoroVersion();
    void unknownPlayerVersions();
};

void TestLicenses::order()
{
    QStringList names;
    for (const LicenseEntry& entry : licenseEntries(mpvVersion, ffmpegVersion)) {
        names.append(entry.name);
    }
    // Compares the whole list, so an added, missing or moved component fails here.
    QCOMPARE(names, QStringList({QStringLiteral("Qt"), QStringLiteral("QCoro"), QStringLiteral("libmpv"),
                                 QStringLiteral("FFmpeg"), QStringLiteral("SQLite"), QStringLiteral("zlib"),
                                 QStringLiteral("IBM Plex")}));
}

void TestLicenses::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("phrases");

    // The LGPL 3 is written as a set of additions to the GPL 3, so the entry has to carry both
    // texts.
    QTest::newRow("Qt: LGPL 3 on the GPL 3") << QStringLiteral("Qt") << QStringList{lgpl3, gpl3};
    QTest::newRow("QCoro: MIT") << QStringLiteral("QCoro")
                                << QStringList{QStringLiteral("Permission is hereby granted"),
                                               QStringLiteral("Daniel Vrátil")};
    QTest::newRow("libmpv: GPL 3, LGPL 2.1") << QStringLiteral("libmpv") << QStringList{gpl3, lgpl21};
    QTest::newRow("FFmpeg: GPL 2, LGPL 2.1") << QStringLiteral("FFmpeg") << QStringList{gpl2, lgpl21};
    QTest::newRow("SQLite: public domain")
        << QStringLiteral("SQLite")
        << QStringList{QStringLiteral("public domain"), QStringLiteral("The author disclaims copyright")};
    QTest::newRow("zlib") << QStringLiteral("zlib")
                          << QStringList{QStringLiteral("Jean-loup Gailly and Mark Adler"),
                                         QStringLiteral("This software is provided 'as-is'")};
    QTest::newRow("IBM Plex: OFL") << QStringLiteral("IBM Plex")
                                   << QStringList{QStringLiteral("SIL OPEN FONT LICENSE Version 1.1"),
                                                  QStringLiteral("IBM Corp.")};
}

// Every text is compiled in, whole, and is the licence the statement names.
void TestLicenses::texts()
{
    QFETCH(QString, name);
    QFETCH(QStringList, phrases);

    const LicenseEntry entry = entryNamed(name);
    // An entry that was not found stops here, before the loops below, which would pass over empty
    // lists without checking anything.
    QVERIFY(!entry.statement.isEmpty());
    QVERIFY(!entry.texts.isEmpty());
    const QString text = licenseText(entry);
    QVERIFY(!text.startsWith(QLatin1Char('-')));
    for (const QString& path : entry.texts) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        // Trimmed because only the inner text has to reappear unchanged; blank lines at the ends
        // may differ.
        const QString content = QString::fromUtf8(file.readAll()).trimmed();
        // An empty file would pass the next check, since every string contains the empty one. The
        // minimum length rules that out.
        QVERIFY2(content.size() > 400, qPrintable(path));
        QVERIFY2(text.contains(content), qPrintable(path));
    }
    for (const QString& phrase : phrases) {
        QVERIFY2(text.contains(phrase), qPrintable(phrase));
    }
}

void TestLicenses::versions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");

    // This is the version of the Qt library loaded at run time, while the SQLite and zlib rows use
    // the constants of the headers compiled against.
    QTest::newRow("Qt") << QStringLiteral("Qt") << QString::fromLatin1(qVersion());
    QTest::newRow("libmpv") << QStringLiteral("libmpv") << mpvVersion;
    QTest::newRow("FFmpeg") << QStringLiteral("FFmpeg") << ffmpegVersion;
    QTest::newRow("SQLite") << QStringLiteral("SQLite") << QStringLiteral(SQLITE_VERSION);
    QTest::newRow("zlib") << QStringLiteral("zlib") << QStringLiteral(ZLIB_VERSION);
    // The font is listed without a version.
    QTest::newRow("IBM Plex") << QStringLiteral("IBM Plex") << QString();
}

void TestLicenses::versions()
{
    QFETCH(QString, name);
    QFETCH(QString, version);

    QCOMPARE(entryNamed(name).version, version);
}

// QCoro's version is the one the program was built with.
void TestLicenses::qcoroVersion()
{
    // Only the form is checked: three groups of digits with nothing around them, so "1.2.3" passes
    // while "1.2" and "v1.2.3" do not.
    const QRegularExpression form(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"));
    QVERIFY(form.match(entryNamed(QStringLiteral("QCoro")).version).hasMatch());
}

// The player could not tell them.
void TestLicenses::unknownPlayerVersions()
{
    const QList<LicenseEntry> entries = licenseEntries(QString(), QString());
    // Positions 2 and 3 are libmpv and FFmpeg, as order() pins down. An unknown version stays
    // empty and is not replaced by some other text.
    QCOMPARE(entries.at(2).version, QString());
    QCOMPARE(entries.at(3).version, QString());
}

QTEST_GUILESS_MAIN(TestLicenses)
#include "tst_licenses.moc"
