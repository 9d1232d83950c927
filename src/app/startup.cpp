/*
 * Turns command-line arguments into start-up options and a typed location into a source with a
 * name and a type. Paths are made absolute and clean first, because a source is recognised by the
 * exact text of its location. Adding a source here works directly on the database and with its own
 * importer, as it runs before the interface starts; a row whose import fails is deleted again.
 */
#include "app/startup.h"

#include "core/app_error.h"
#include "core/local_path.h"
#include "core/log.h"
#include "core/video_extensions.h"
#include "data/db/app_database.h"
#include "data/db/write_turns.h"
#include "data/import/playlist_importer.h"
#include "domain/failure_reason.h"
#include "domain/source.h"

#include <algorithm>
#include <optional>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QUrl>

namespace {

const QString activeSourceKey = QStringLiteral("active_source");

// The program is made for Windows, so a backslash separates path components as well as a slash.
bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// The last path component without its extension; a folder written with a final separator is
// named after the folder.
QString nameFromPath(const QString& path)
{
    // For "C:\lists\tv\" the end moves back over the final separator and the start stops after
    // "lists\", which gives "tv". A path made only of separators gives an empty name.
    qsizetype end = path.size();
    while (end > 0 && isSeparator(path.at(end - 1))) {
        --end;
    }
    qsizetype start = end;
    while (start > 0 && !isSeparator(path.at(start - 1))) {
        --start;
    }
    const QString name = path.mid(start, end - start);
    // A leading dot does not start an extension.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "news.uk.m3u" becomes "news.uk". With the dot at 0, as in
    // ".m3u", the name is kept whole.
    return dot > 0 ? name.left(dot) : name;
}

// The source as the store lists it, with every column the importer needs.
Source storedSource(AppDatabase& db, qint64 id)
{
    const QList<Source> sources = db.sources();
    const auto source =
        std::find_if(sources.begin(), sources.end(), [id](const Source& stored) { return stored.id == id; });
    if (source == sources.end()) {
        throw AppError(failureMessage(FailureKind::SourceGone));
    }
    return *source;
}

} // namespace

std::optional<NewSource> newSourceAt(const QString& location)
{
    if (location.startsWith(QLatin1String("http://")) || location.startsWith(QLatin1String("https://"))) {
        const QUrl url(location);
        if (!url.isValid() || url.host().isEmpty()) {
            return std::nullopt;
        }
        return NewSource{url.host(), SourceType::url};
    }
    // This asks the file system, which can be slow. A path that does not exist counts as a file,
    // so the error shows up only at the import.
    return NewSource{nameFromPath(location),
                     QFileInfo(location).isDir() ? SourceType::folder : SourceType::file};
}

QString storedLocation(const QString& typed, const QString& workingFolder)
{
    // Empty text is returned as it is, since it would otherwise resolve to the working folder
    // itself.
    if (typed.isEmpty() || typed.startsWith(QLatin1String("http://")) ||
        typed.startsWith(QLatin1String("https://"))) {
        return typed;
    }
    // A file URL is reduced to its path first. Typed in C:/me, "tv/../list.m3u" becomes
    // "C:/me/list.m3u", so different spellings of one path find the same stored source.
    const QUrl url(typed);
    return QDir::cleanPath(
        QDir(workingFolder).absoluteFilePath(url.isLocalFile() ? url.toLocalFile() : typed));
}

// The program's own path must not be among the arguments, as it would be taken for a location.
// Unknown options are skipped silently. In "--lite -- --lite" the first turns lite on and the last
// is a location, because "--" ends the options.
StartupOptions parseStartupOptions(const QStringList& arguments)
{
    const QLatin1String localePrefix("--locale=");
    const QLatin1String addSourcePrefix("--add-source=");
    StartupOptions options;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (optionsEnded || !argument.startsWith(QLatin1Char('-'))) {
            if (argument.isEmpty()) {
                continue;
            }
            // Text with "://" is never a local video, so a web address ending in a video extension
            // goes to the sources. Videos are kept as converted paths, sources as typed, for
            // storedLocation to resolve later.
            if (const QString path = localPathOf(argument);
                !path.contains(QLatin1String("://")) &&
                isVideoExtension(QFileInfo(path).suffix().toLower())) {
                options.videos.append(path);
            } else {
                options.addSources.append(argument);
            }
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--autoplay")) {
            options.autoplay = true;
        } else if (argument == QLatin1String("--lite")) {
            options.lite = true;
        } else if (argument.startsWith(localePrefix)) {
            options.locales.append(argument.mid(localePrefix.size()));
        } else if (argument.startsWith(addSourcePrefix)) {
            options.addSources.append(argument.mid(addSourcePrefix.size()));
        }
    }
    return options;
}

QStringList missingFiles(const QStringList& arguments, const QString& workingFolder)
{
    QStringList missing;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && argument.startsWith(QLatin1Char('-'))) {
            // Options are not checked, and neither is a path inside --add-source=. Only "--"
            // changes how later arguments that start with a dash are read.
            optionsEnded = argument == QLatin1String("--");
            continue;
        }
        const QString path = localPathOf(argument);
        if (!argument.isEmpty() && !path.contains(QLatin1String("://")) &&
            !QFileInfo::exists(QDir(workingFolder).absoluteFilePath(path))) {
            missing.append(argument);
        }
    }
    return missing;
}

bool effectsEnabled(const StartupOptions& options, AppDatabase& db)
{
    // The option counts for this run only and is not stored; without it the stored setting
    // decides, and effects are on unless that is "1".
    return !options.lite && db.getSetting(QStringLiteral("lite")) != QLatin1String("1");
}

void storeLocales(const StartupOptions& options, AppDatabase& db)
{
    // All are written to one key in the order given, so the last --locale= is the one that stays.
    for (const QString& locale : options.locales) {
        db.setSetting(QStringLiteral("locale"), locale);
    }
}

QCoro::Task<std::optional<QString>> addSourceFromCommandLine(AppDatabase& db, QString databasePath,
                                                             QString typed)
{
    const QString location = storedLocation(typed);
    // Empty until the insert succeeds, so the clean-up at the end deletes only a row that this
    // call has made.
    std::optional<qint64> id;
    QString failure;
    try {
        const QList<Source> sources = db.sources();
        const auto existing = std::find_if(sources.begin(), sources.end(),
                                           [&](const Source& source) { return source.location == location; });
        if (existing != sources.end()) {
            db.setSetting(activeSourceKey, QString::number(existing->id));
            co_return std::nullopt;
        }

        const std::optional<NewSource> added = newSourceAt(location);
        if (!added) {
            logLine(QStringLiteral("add-source: not an address: ") + maskUrl(location));
            co_return std::nullopt;
        }
        id = db.insertSource(location, added->name, added->type, std::nullopt, std::nullopt, true);
        QNetworkAccessManager http;
        WriteTurns turns; // nothing else writes before the interface starts
        PlaylistImporter importer(databasePath, http, turns);
        co_await importer.import(storedSource(db, *id));
        // Set only after the import has succeeded, so a failed one leaves the earlier active
        // source in place.
        db.setSetting(activeSourceKey, QString::number(*id));
        co_return std::nullopt;
    } catch (const AppError& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    logLine(QStringLiteral("add-source failed: ") + maskUrl(failure));
    if (id) {
        try {
            db.deleteSource(*id);
        } catch (const std::exception& error) {
            // A failed deletion is only logged, so the caller still gets the message of the
            // failure that came first.
            logLine(QStringLiteral("add-source: the failed source stays: ") +
                    QString::fromUtf8(error.what()));
        }
    }
    co_return failure;
}
