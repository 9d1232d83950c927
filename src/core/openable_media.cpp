#include "core/openable_media.h"

const QStringList& openableUriSchemes()
{
    static const QStringList schemes = {QStringLiteral("file"), QStringLiteral("http"),
                                        QStringLiteral("https")};
    return schemes;
}

const QStringList& openableMimeTypes()
{
    // The types the desktop entry declares, which the build takes from it.
    static const QStringList types = QStringLiteral(CORVINA_MIME_TYPES).split(u',', Qt::SkipEmptyParts);
    return types;
}
