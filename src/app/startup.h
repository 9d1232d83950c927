#pragma once

#include "domain/source_type.h"

#include <optional>
#include <QCoroTask>
#include <QDir>
#include <QString>
#include <QStringList>

class AppDatabase;

// What the command line asks of this run.
struct StartupOptions {
    bool autoplay = false;
    bool lite = false;
    QStringList locales; // every --locale= value, in argument order
    // every --add-source= location and every other argument that is not an option, in argument order
    QStringList addSources;
    QStringList videos; // every argument that names a local video file, in argument order
};

// Options match case-sensitively: "--autoplay" and "--lite" as the whole argument, "--locale=" and
// "--add-source=" as its beginning, with the rest taken unchanged. Other arguments beginning with "-"
// are ignored; "--" ends the options, and every argument after it is a plain one. Plain arguments
// are what the desktop opens with the program (a file manager's "Open with"): a local file (a path or
// a file: address) whose extension is a video's is played, anything else (a playlist file or address,
// a folder) is added as --add-source= adds it.
StartupOptions parseStartupOptions(const QStringList& arguments);

// The plain arguments, as typed, that name a local file or folder that does not exist, seen from the
// folder the command line was typed in. Addresses other than file: ones are not looked at.
QStringList missingFiles(const QStringList& arguments, const QString& workingFolder);

// Whether the interface draws its glow and shadow effects this run: not with --lite nor with the
// stored "lite" switch on. The stored switch is left as it is.
bool effectsEnabled(const StartupOptions& options, AppDatabase& db);

// Stores every --locale= value in turn, so the last one stays.
void storeLocales(const StartupOptions& options, AppDatabase& db);

// Where a --add-source= location is kept: a local one (a path, relative to the working folder of the
// start that was given it, or a file: address) as its absolute, clean path, so that the same file
// typed from another folder is the same source. Web addresses are kept as typed.
QString storedLocation(const QString& typed, const QString& workingFolder = QDir::currentPath());

// What a new source at a stored location is called and what it is.
struct NewSource {
    QString name;
    SourceType type;
};

// None for an http(s) location that does not read as an address: it is skipped like a failed
// import. Asks the file system whether a local location is a folder.
std::optional<NewSource> newSourceAt(const QString& location);

// Makes the source at this location the active one, adding and importing it first when no source
// has exactly this location. A local location (a path, relative to the working folder, or a file:
// address) counts and is stored as its absolute, clean path. A source whose import fails is removed
// again, and the failure's message is returned for the window to tell; none when the source is there
// or the location is no address to try.
QCoro::Task<std::optional<QString>> addSourceFromCommandLine(AppDatabase& db, QString databasePath,
                                                             QString typed);
