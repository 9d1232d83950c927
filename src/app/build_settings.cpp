/*
 * Fills the settings from macros that must be defined as string literals at compile time, since
 * QStringLiteral accepts nothing else.
 */
#include "app/build_settings.h"

BuildSettings BuildSettings::ofThisBuild()
{
    return {
        .version = QStringLiteral(CORVINA_VERSION),
        .buildNumber = QStringLiteral(CORVINA_BUILD_NUMBER),
        .siteBase = QStringLiteral(CORVINA_UPDATE_BASE),
        .contactAddress = QStringLiteral(CORVINA_CONTACT_ADDRESS),
        .notice = QStringLiteral(CORVINA_MAKER_NOTICE),
    };
}
