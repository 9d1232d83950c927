#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Local video files, and the folders of them that are sources.

// How paths are written: Linux and macOS separate with "/", Windows with "\" (or "/") and knows
// drive letters and network shares.
enum class PathStyle { posix, windows };

PathStyle nativePathStyle();

// Every video file below the folder, found without recursion and without following links;
// folders that cannot be listed are skipped. Sorted by full path in lower case.
QStringList findVideos(const QString& folder);

// One video of a folder as its source lists it.
struct FolderVideo {
    QString name;  // a title made from its file name
    QString key;   // "file:" and its path below the folder, "/" between folders: it names the video
    QString group; // the folder's own name for a video at the top, else its sub-folders joined by " / "
    QString uri;   // its file: address

    bool operator==(const FolderVideo&) const = default;
};

// The videos found under folder, in the order given.
QList<FolderVideo> folderVideos(const QString& folder, const QStringList& videos,
                                PathStyle style = nativePathStyle());

// A readable title from a file name: without extension, dots and underscores as blanks unless the
// name already has a blank.
QString titleFromFileName(const QString& path, PathStyle style = nativePathStyle());

// The file's address as a file URI (RFC 8089).
QString fileUri(const QString& path, PathStyle style = nativePathStyle());
