#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One thing the program ships or links, with the licence it is used under.
struct LicenseEntry {
    QString name;      // "Qt", "QCoro", "libmpv", "FFmpeg", "SQLite", "zlib", "IBM Plex"
    QString version;   // of the copy in use; empty when unknown
    QString statement; // one short paragraph, translated: what it is for, the licence it is used under and
                       // where its source is
    QStringList texts; // resource paths of the licence texts shown below the statement
};

// In this order: Qt, QCoro, libmpv, FFmpeg, SQLite, zlib, IBM Plex. The player reports the libmpv and
// FFmpeg versions (empty when unknown).
QList<LicenseEntry> licenseEntries(const QString& mpvVersion, const QString& ffmpegVersion);

// The licence texts, separated by a blank line and a line of hyphens; shown below the statement. A
// text that cannot be read is left out.
QString licenseText(const LicenseEntry& entry);
