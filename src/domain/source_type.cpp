/*
 * Maps source types to stored names and back; the reverse lookup and the debug output both take
 * the spelling from sourceTypeName.
 */
#include "domain/source_type.h"

QString sourceTypeName(SourceType type)
{
    switch (type) {
    case SourceType::url:
        return QStringLiteral("url");
    case SourceType::file:
        return QStringLiteral("file");
    case SourceType::folder:
        return QStringLiteral("folder");
    }
    Q_UNREACHABLE();
}

std::optional<SourceType> sourceTypeFromName(const QString& name)
{
    // A new type must be added here too, or its stored name reads back as none.
    for (auto type : {SourceType::url, SourceType::file, SourceType::folder}) {
        if (sourceTypeName(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

QDebug operator<<(QDebug debug, SourceType type)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << "SourceType." << sourceTypeName(type);
    return debug;
}
