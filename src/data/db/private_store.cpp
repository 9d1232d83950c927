#include "data/db/private_store.h"

#include <QFile>

void keepStorePrivate(const QString& path)
{
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile store(path);
    // An empty file is an empty database.
    if (store.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly)) {
        return;
    }
    for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"),
                                path + QStringLiteral("-journal")}) {
        if (QFile::exists(file)) {
            QFile::setPermissions(file, ownerOnly);
        }
    }
}
