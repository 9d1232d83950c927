#pragma once

#include <optional>
#include <QDebug>
#include <QString>

// How a source's playlist is obtained.
enum class SourceType {
    url,    // downloaded from an address
    file,   // a playlist file on disk
    folder, // a folder of video files turned into a playlist
};

// The name the store keeps in sources.type.
QString sourceTypeName(SourceType type);
// The type stored under that name, or none for an unknown name.
std::optional<SourceType> sourceTypeFromName(const QString& name);

QDebug operator<<(QDebug debug, SourceType type);
