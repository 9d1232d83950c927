/*
 * Creates folders that their owner alone can use, and takes the rights of group and others from
 * one that already exists.
 */
#include "core/private_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString privateFolder(const QString& path)
{
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Made with the rights it keeps, so it is never open to others, not even for a moment.
    if (!QDir().mkdir(path, ownerOnly)) {
        const QFileInfo folder(path);
        // mkdir() also fails when the folder is there already. A link is skipped, because
        // setPermissions() would act on its target.
        if (folder.isDir() && !folder.isSymLink() && (folder.permissions() & others)) {
            QFile::setPermissions(path, ownerOnly);
        }
    }
    return path;
}

QString privateCacheFolder(const QString& name)
{
    // The inner call runs first, so the cache folder is closed before the named one is made in it.
    return privateFolder(privateFolder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)) +
                         u'/' + name);
}
