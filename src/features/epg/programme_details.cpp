/*
 * Packs a programme into a map for QML, setting every key even where an optional text is missing,
 * so a reader finds all six.
 */
#include "features/epg/programme_details.h"

QVariantMap programmeDetails(const Programme& programme)
{
    return {{QStringLiteral("title"), programme.title},
            {QStringLiteral("subTitle"), programme.subTitle.value_or(QString())},
            {QStringLiteral("descr"), programme.descr.value_or(QString())},
            {QStringLiteral("category"), programme.category.value_or(QString())},
            {QStringLiteral("start"), programme.start},
            {QStringLiteral("stop"), programme.stop}};
}
