#include "data/import/import_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString importFilePath(ImportFileKind kind, qint64 number)
{
    QString name;
    switch (kind) {
    case ImportFileKind::playlist:
        name = QStringLiteral("iptv_playlist_%1_%2.m3u");
        break;
    case ImportFileKind::folderPlaylist:
        name = QStringLiteral("iptv_folder_%1_%2.m3u");
        break;
    case ImportFileKind::guide:
        name = QStringLiteral("corvina_epg_%1_%2");
        break;
    }
    return QDir(QDir::tempPath()).filePath(name.arg(number).arg(QDateTime::currentMSecsSinceEpoch()));
}

void removeImportFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        QFile::remove(path);
    }
}

void removeStaleImportFiles(const QString& folder, const QDateTime& now, std::chrono::hours maxAge)
{
    static const QRegularExpression ours(QStringLiteral(
        "^(iptv_playlist_\\d+_\\d+\\.m3u|iptv_folder_\\d+_\\d+\\.m3u|corvina_epg_\\d+_\\d+)$"));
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
