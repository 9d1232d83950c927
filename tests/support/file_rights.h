#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

// The rights of a file's owner, group and others, without the ones Qt adds for the current user.
inline QFile::Permissions rightsOf(const QString& path)
{
    constexpr QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                       QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                       QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return QFileInfo(path).permissions() & all;
}
