/*
 * Creates playlist files in the player's private cache folder and clears out old ones, which are
 * told apart by name and last write time alone.
 */
#include "infrastructure/player/player_folder.h"

#include "core/log.h"
#include "core/private_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Has to keep matching the template in newPlaylistFile, or stale files would no longer be found.
const QString namePattern = QStringLiteral("hls-*.m3u8");

} // namespace

QString playerFolder()
{
    return privateCacheFolder(QStringLiteral("player"));
}

std::unique_ptr<QTemporaryFile> newPlaylistFile()
{
    auto file = std::make_unique<QTemporaryFile>(playerFolder() + QStringLiteral("/hls-XXXXXXXXXXXX.m3u8"));
    if (!file->open()) {
        logLine(QStringLiteral("a playlist file could not be made: ") + file->errorString());
        return nullptr;
    }
    file->close();
    return file;
}

void removeStalePlaylistFiles(const QString& folder, const QDateTime& now, std::chrono::hours maxAge)
{
    // With maxAge at 24 hours, 86400 seconds come off: a file written exactly then stays.
    const QDateTime oldest = now.addSecs(-std::chrono::seconds(maxAge).count());
    const QDir dir(folder);
    for (const QFileInfo& file :
         dir.entryInfoList({namePattern}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (file.lastModified() < oldest) {
            QFile::remove(file.filePath());
        }
    }
}
