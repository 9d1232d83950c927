#pragma once

#include <QString>
#include <QStringList>

// Local video files and folders turned into playlists.

// How paths are written: Linux and macOS separate with "/", Windows with "\" (or "/") and knows
// drive letters and network shares.
enum class PathStyle { posix, windows };

PathStyle nativePathStyle();

// Every video file below the folder, found without recursion and without following links;
// folders that cannot be listed are skipped. Sorted by full path in lower case.
QStringList findVideos(const QString& folder);

// Writes a playlist of the folder's videos to output (UTF-8, replacing any file there) and returns
// how many videos it lists.
qsizetype folderToM3u(const QString& folder, const QString& output);

// The playlist text for videos found under folder, grouped by their sub-folder.
QString videoPlaylist(const QString& folder, const QStringList& videos, PathStyle style = nativePathStyle());

// A readable title from a file name: without extension, dots and underscores as blanks unless the
// name already has a blank.
QString titleFromFileName(const QString& path, PathStyle style = nativePathStyle());

// The file's address as a file URI (RFC 8089).
QString fileUri(const QString& path, PathStyle style = nativePathStyle());
