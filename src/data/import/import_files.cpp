#include "data/import/import_files.h"

#include "core/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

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
    case ImportFileKind::folderPlaylist:
        name = QStringLiteral("iptv_folder_%1_%2_%3.m3u");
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
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) ||
            !file.exists()) {
            break; // made, or the folder cannot take it: the import's write says why
        }
    }
    return path;
}

void removeImportFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        QFile::remove(path);
    }
}

void removeStaleImportFiles(const QString& folder, const QDateTime& now, std::chrono::hours maxAge)
{
    static const QRegularExpression ours(
        QStringLiteral("^(iptv_playlist_\\d+_\\d+_[0-9a-f]+\\.m3u|iptv_folder_\\d+_\\d+_[0-9a-f]+\\.m3u|"
                       "corvina_epg_\\d+_\\d+_[0-9a-f]+)$"));
    const QDateTime oldest = now.addSecs(-std::chrono::seconds(maxAge).count());
    const QDir dir(folder);
    const QFileInfoList candidates = dir.entryInfoList(
        {QStringLiteral("iptv_*"), QStringLiteral("corvina_epg_*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : candidates) {
        if (ours.match(file.fileName()).hasMatch() && file.lastModified() < oldest) {
            QFile::remove(file.filePath());
        }
    }
}
