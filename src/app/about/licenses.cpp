/*
 * Lists the third-party parts of the program with their licence statements, and joins the licence
 * texts of one entry into a single string. licenseEntries() only names the resource paths;
 * licenseText() opens the files, so making the list reads no text. Nothing is cached: each call
 * builds the list again, with the statements in the language installed at that moment.
 */
#include "app/about/licenses.h"

#include <QCoreApplication>
#include <QFile>
#include <sqlite3.h>
#include <zlib.h>

namespace {

// `file` must match the resource's name exactly: a wrong one is not reported, its text is just
// missing from licenseText().
QString licensePath(const char* file)
{
    return QStringLiteral(":/corvina/assets/licenses/") + QLatin1String(file);
}

// Does not go through licensePath(), because this text lies in the fonts folder.
const QString ofl = QStringLiteral(":/corvina/assets/fonts/OFL.txt");

} // namespace

// Qt, SQLite and zlib are asked for the version of the library loaded at run time, QCoro's is
// fixed when the program is built, and the fonts carry none. The libmpv and FFmpeg versions are
// passed on as given.
QList<LicenseEntry> licenseEntries(const QString& mpvVersion, const QString& ffmpegVersion)
{
    // The English statement is also the key by which its translation is found, so a change of
    // wording needs the translations updated too.
    return {
        {QStringLiteral("Qt"),
         QString::fromLatin1(qVersion()),
         QCoreApplication::translate(
             "Licenses",
             "Corvina is built on Qt, the system's shared libraries, which can be replaced with "
             "another build. The Qt Company offers Qt under the GNU LGPL, version 3, or the GNU GPL, "
             "version 2 or 3; Corvina uses it under the LGPL, version 3, which adds its permissions "
             "to the GPL, version 3. Qt's source code is available from qt.io."),
         {licensePath("LGPL-3.txt"), licensePath("GPL-3.txt")}},
        {QStringLiteral("QCoro"),
         QStringLiteral(CORVINA_QCORO_VERSION),
         QCoreApplication::translate(
             "Licenses",
             "Corvina uses QCoro for coroutines with Qt, partly compiled into the program and partly "
             "as the system's shared library, under the MIT license. Its source code is available "
             "from qcoro.github.io."),
         {licensePath("MIT-QCoro.txt")}},
        {QStringLiteral("libmpv"),
         mpvVersion,
         QCoreApplication::translate(
             "Licenses",
             "Corvina plays media with libmpv, the system's shared library, which can be replaced "
             "with another build. Its source code is available from mpv.io. Debian builds it under "
             "the GNU GPL, version 3 or later; most of its source is also available under the GNU "
             "LGPL, version 2.1 or later."),
         {licensePath("GPL-3.txt"), licensePath("LGPL-2.1.txt")}},
        {QStringLiteral("FFmpeg"),
         ffmpegVersion,
         QCoreApplication::translate(
             "Licenses",
             "libmpv decodes audio and video with FFmpeg, the system's shared libraries, which can be "
             "replaced with another build. FFmpeg's source code is available from ffmpeg.org. Debian "
             "builds it under the GNU GPL, version 2 or later; most of its source is also available "
             "under the GNU LGPL, version 2.1 or later."),
         {licensePath("GPL-2.txt"), licensePath("LGPL-2.1.txt")}},
        {QStringLiteral("SQLite"),
         QString::fromLatin1(sqlite3_libversion()),
         QCoreApplication::translate(
             "Licenses",
             "Corvina keeps its sources, channels and program guides with SQLite, the system's shared "
             "library. SQLite is in the public domain; its source code is available from sqlite.org."),
         {licensePath("SQLite.txt")}},
        {QStringLiteral("zlib"),
         QString::fromLatin1(zlibVersion()),
         QCoreApplication::translate(
             "Licenses",
             "Corvina unpacks gzip-compressed playlists and program guides with zlib, the system's "
             "shared library, under the zlib license. Its source code is available from zlib.net."),
         {licensePath("Zlib.txt")}},
        {QStringLiteral("IBM Plex"),
         QString(),
         QCoreApplication::translate(
             "Licenses",
             "The interface is set in the IBM Plex Sans, IBM Plex Sans Hebrew and IBM Plex Mono "
             "typefaces, which come with Corvina under the SIL Open Font License, version 1.1. Their "
             "source is available from github.com/IBM/plex."),
         {ofl}},
    };
}

// The result follows the order of entry.texts. For Qt that is the LGPL, the separator and then the
// GPL; if one of them cannot be opened, the other stands alone without a separator, and if neither
// can, the result is empty.
QString licenseText(const LicenseEntry& entry)
{
    const QString separator = QStringLiteral("\n\n") + QString(72, QLatin1Char('-')) + QStringLiteral("\n\n");
    QStringList texts;
    for (const QString& path : entry.texts) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            // Trimming takes off the blank ends of the files, so the gap around the hyphens does
            // not vary from text to text.
            texts.append(QString::fromUtf8(file.readAll()).trimmed());
        }
    }
    return texts.join(separator);
}
