/*
 * Points TZ at the system's zone file, unless TZ is already set, the file is missing or the
 * platform is Windows.
 */
#include "core/local_time_zone.h"

#include <ctime>
#include <QFileInfo>
#include <QtGlobal>

void pinLocalTimeZone()
{
#ifndef Q_OS_WIN
    const char* const zoneFile = "/etc/localtime";
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QString::fromLatin1(zoneFile))) {
        return;
    }
    // A leading colon names a zone file.
    qputenv("TZ", QByteArray(":") + zoneFile);
    tzset();
#endif
}
