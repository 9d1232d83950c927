/*
 * Finds the video files below a folder and describes each one for a source's list. findVideos
 * walks the folder tree and returns full paths; folderVideos takes such paths with the same folder
 * and cuts that folder off the front to get each key and group, while titles and addresses come
 * from the full path. The helpers take the path style as an argument, so Windows paths can be
 * handled on another platform; findVideos uses the native style because it reads the real file
 * system.
 */
#include "core/media.h"

#include "core/app_error.h"
#include "core/video_extensions.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

bool isSeparator(QChar c, PathStyle style)
{
    return c == QLatin1Char('/') || (style == PathStyle::windows && c == QLatin1Char('\\'));
}

QChar separator(PathStyle style)
{
    return style == PathStyle::windows ? QLatin1Char('\\') : QLatin1Char('/');
}

// A path of "/" comes back empty, so a separator and a name can be added without doubling the
// slash.
QString withoutTrailingSeparators(const QString& path, PathStyle style)
{
    qsizetype end = path.size();
    while (end > 0 && isSeparator(path.at(end - 1), style)) {
        --end;
    }
    return path.left(end);
}

qsizetype lastSeparator(const QString& path, PathStyle style)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isSeparator(path.at(i), style)) {
            return i;
        }
    }
    return -1;
}

QString fileName(const QString& path, PathStyle style)
{
    return path.mid(lastSeparator(path, style) + 1);
}

// The name without its extension; a leading dot does not start an extension.
QString baseName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

QString extension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1).toLower() : QString();
}

QString withoutQuotes(QString text)
{
    return text.replace(QLatin1Char('"'), QLatin1Char('\''));
}

} // namespace

PathStyle nativePathStyle()
{
#ifdef Q_OS_WIN
    return PathStyle::windows;
#else
    return PathStyle::posix;
#endif
}

QStringList findVideos(const QString& folder)
{
    const PathStyle style = nativePathStyle();
    const QChar sep = separator(style);
    QStringList pending{withoutTrailingSeparators(folder, style)};
    QStringList videos;
    // The list serves as a stack; the order of visits does not matter, since the result is sorted
    // at the end. An empty current stands for the root folder.
    while (!pending.isEmpty()) {
        const QString current = pending.takeLast();
        // A folder that cannot be listed lists as empty.
        const QFileInfoList entries =
            QDir(current.isEmpty() ? QString(sep) : current)
                .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                               QDir::NoSort);
        for (const QFileInfo& entry : entries) {
            // A link to a parent folder could otherwise lead the walk round in circles, and a
            // linked file could be listed twice.
            if (entry.isSymLink() || entry.isJunction()) {
                continue;
            }
            const QString path = current + sep + entry.fileName();
            if (entry.isDir()) {
                pending.append(path);
            } else if (entry.isFile() && isVideoExtension(extension(entry.fileName()))) {
                videos.append(path);
            }
        }
    }
    // Each lower-case key is made once rather than in every comparison. Paths that differ only in
    // case are ordered by their original spelling, so the result does not depend on the order of
    // listing.
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(static_cast<size_t>(videos.size()));
    for (const QString& video : videos) {
        keyed.emplace_back(video.toLower(), video);
    }
    std::sort(keyed.begin(), keyed.end());
    QStringList sorted;
    sorted.reserve(videos.size());
    for (auto& [key, video] : keyed) {
        sorted.append(std::move(video));
    }
    return sorted;
}

QList<FolderVideo> folderVideos(const QString& folder, const QStringList& videos, PathStyle style)
{
    const QString root = withoutTrailingSeparators(folder, style);
    const QString rootGroup = fileName(root, style);
    QList<FolderVideo> listed;
    listed.reserve(videos.size());
    for (const QString& video : videos) {
        // Each video must begin with root, as findVideos returns them; the extra one skips the
        // separator. With root "/v", "/v/Shows/S1/a.mkv" becomes "Shows/S1/a.mkv" and its group
        // "Shows / S1".
        const QString relative = video.mid(root.size() + 1);
        const qsizetype folderEnd = lastSeparator(relative, style);
        QString group = rootGroup;
        if (folderEnd >= 0) {
            group.clear();
            for (const QChar c : relative.left(folderEnd)) {
                group += isSeparator(c, style) ? QStringLiteral(" / ") : QString(c);
            }
        }
        QString key = relative;
        key.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Folders were once read as playlists, whose attributes could not hold a double quote: the
        // keys and groups stored then had apostrophes instead, and stay as they were.
        listed.append({titleFromFileName(video, style).trimmed(),
                       QStringLiteral("file:") + withoutQuotes(key), withoutQuotes(group),
                       fileUri(video, style)});
    }
    return listed;
}

QString titleFromFileName(const QString& path, PathStyle style)
{
    const QString name = baseName(fileName(path, style));
    if (name.contains(QLatin1Char(' '))) {
        return name;
    }
    // A run counts as one blank: "The.Big__Film.mkv" becomes "The Big Film".
    static const QRegularExpression dotsAndUnderscores(QStringLiteral("[._]+"));
    return QString(name).replace(dotsAndUnderscores, QStringLiteral(" ")).trimmed();
}

QString fileUri(const QString& path, PathStyle style)
{
    if (style == PathStyle::posix) {
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }
    QString slashed = path;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    if (slashed.startsWith(QLatin1String("//"))) {
        // A network path: the server is the host and the share the first segment.
        const qsizetype shareStart = slashed.indexOf(QLatin1Char('/'), 2);
        // For "//nas/films/a.mkv" shareStart is 5, so the host is "nas" and the path
        // "/films/a.mkv". Without a share, all the rest is the host.
        url.setHost(slashed.mid(2, shareStart < 0 ? -1 : shareStart - 2));
        url.setPath(shareStart < 0 ? QStringLiteral("/") : slashed.mid(shareStart), QUrl::DecodedMode);
    } else {
        url.setHost(QString());
        url.setPath(QLatin1Char('/') + slashed, QUrl::DecodedMode);
    }
    return url.toString(QUrl::FullyEncoded);
}
