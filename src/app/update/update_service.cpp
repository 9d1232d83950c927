/*
 * Both texts come from macros and are fixed when the program is compiled.
 */
#include "app/update/update_service.h"

QString updateServiceBase()
{
    return QStringLiteral(CORVINA_UPDATE_BASE);
}

QString runningVersion()
{
    return QStringLiteral(CORVINA_VERSION);
}
