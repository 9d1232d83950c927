/*
 * Flattens a programme into a map whose keys are present even when a text is missing; the texts
 * have their direction neutralised, while start and stop go in unformatted.
 */
#include "features/epg/programme_details.h"

#include "l10n/bidi.h"

QVariantMap programmeDetails(const Programme& programme)
{
    return {{QStringLiteral("title"), neutralizeDirection(programme.title)},
            {QStringLiteral("subTitle"), neutralizeDirection(programme.subTitle.value_or(QString()))},
            {QStringLiteral("descr"), neutralizeDirection(programme.descr.value_or(QString()))},
            {QStringLiteral("category"), neutralizeDirection(programme.category.value_or(QString()))},
            {QStringLiteral("start"), programme.start},
            {QStringLiteral("stop"), programme.stop}};
}
