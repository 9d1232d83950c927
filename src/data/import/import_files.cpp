#include "data/import/import_files.h"

#include "core/private_folder.h"

#include <map>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// Every import file of this process is locked while it exists, by a lock file beside it named
// "<file>.lock": the lock dies with the process, so the next start knows at once which files a
// stopped run left, while another program of this user, with a data folder of its own, keeps its
// own files whatever their age.
const QString lockSuffix = QStringLiteral(".lock");

struct HeldLocks {
    QMutex mutex;
    std::map<QString, std::unique_ptr<QLockFile>> locks;
};

HeldLocks& heldLocks()
{
    static HeldLocks held;
    return held;
}

// Nobody's lock is taken for stale by its age: only a holder that has gone leaves it stale.
std::unique_ptr<QLockFile> lockFor(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path + lockSuffix);
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

QString importFolder()
{
    return privateCacheFolder(QStringLiteral("imports"));
}

QString importFilePath(ImportFileKind kind, qint64 number)
{
    QString name;
    switch (kind) {
    case ImportFileKind::playlist:
        name = QStringLiteral("iptv_playlist_%1_%2_%3.m3u");
        break;
    case ImportFileKind::guide:
        name = QStringLiteral("corvina_epg_%1_%2_%3");
        break;
    }
    const QDir folder(importFolder());
    QString path;
    // The file is made here, so that no other import of this user, in this program or another one
    // started at the same moment, takes the same name.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString random = QString::number(QRandomGenerator::system()->generate64(), 16);
        path = folder.filePath(name.arg(number).arg(QDateTime::currentMSecsSinceEpoch()).arg(random));
        // The lock comes first: a file without it is one a start may take for left behind.
        std::unique_ptr<QLockFile> lock = lockFor(path);
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError) {
                continue; // the name is taken
            }
            break; // the folder cannot take it: the import's write says why
        }
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
            const QMutexLocker locker(&heldLocks().mutex);
            heldLocks().locks[path] = std::move(lock);
            break;
        }
        if (!file.exists()) {
            break;
        }
    }
    return path;
}

void removeImportFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        QFile::remove(path);
        const QMutexLocker locker(&heldLocks().mutex);
        heldLocks().locks.erase(path); // unlocks, which removes the lock file
    }
}

void removeStaleImportFiles(const QString& folder, const QDateTime& now, std::chrono::hours maxAge)
{
    // iptv_folder_… are the playlists earlier versions made of folders of videos.
    static const QRegularExpression ours(
        QStringLiteral("^(iptv_playlist_\\d+_\\d+_[0-9a-f]+\\.m3u|iptv_folder_\\d+_\\d+_[0-9a-f]+\\.m3u|"
                       "corvina_epg_\\d+_\\d+_[0-9a-f]+)(\\.lock)?$"));
    const QDateTime oldest = now.addSecs(-std::chrono::seconds(maxAge).count());
    const QDir dir(folder);
    const QFileInfoList candidates = dir.entryInfoList(
        {QStringLiteral("iptv_*"), QStringLiteral("corvina_epg_*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : candidates) {
        const QRegularExpressionMatch match = ours.match(file.fileName());
        if (!match.hasMatch()) {
            continue;
        }
        const QString path = dir.filePath(match.captured(1));
        if (!match.captured(2).isEmpty()) {
            // A run stopped between locking a name and making its file leaves the lock alone.
            if (!QFileInfo::exists(path)) {
                lockFor(path)->tryLock(0); // taken from a holder that has gone, then given back
            }
            continue;
        }
        if (QFileInfo::exists(path + lockSuffix)) {
            // Taken only when its holder has gone; given back, and so removed, once the file is.
            const std::unique_ptr<QLockFile> lock = lockFor(path);
            if (lock->tryLock(0)) {
                QFile::remove(path);
            }
        } else if (file.lastModified() < oldest) {
            // Made by a version that did not lock its files: only age tells.
            QFile::remove(path);
        }
    }
}
