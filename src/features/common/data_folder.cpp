/*
 * Derives the store's folder from the database path and opens it; without a state the path is
 * empty and open returns false before asking the system.
 */
#include "features/common/data_folder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString dataFolder(const QString& databasePath)
{
    return QDir::toNativeSeparators(QFileInfo(databasePath).absolutePath());
}

bool openDataFolder(const QString& folder)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

QString DataFolder::path() const
{
    return state_ ? dataFolder(state_->databasePath()) : QString();
}

bool DataFolder::open() const
{
    return state_ && openDataFolder(path());
}
