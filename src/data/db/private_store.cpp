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
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"),
                                path + QStringLiteral("-journal")}) {
        // Only the others lose their rights: a store its owner made read-only stays so, and the
        // program says so when it cannot open it.
        if (const QFile::Permissions rights = QFile::permissions(file); rights & others) {
            QFile::setPermissions(file, rights & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
    }
}
