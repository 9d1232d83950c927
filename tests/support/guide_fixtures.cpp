/*
 * Builds a small XMLTV guide whose times are relative to the moment of the call, so it doesn't go
 * out of date.
 */
#include "guide_fixtures.h"

#include <QDateTime>

// Negative hours give the past and fractions work: 0.5 adds 1800 seconds. The time is taken in UTC
// to agree with the fixed +0000.
QString xmltvTimeFromNow(double hours)
{
    return QDateTime::currentDateTimeUtc().addSecs(qint64(hours * 3600)).toString("yyyyMMddHHmmss") +
           QStringLiteral(" +0000");
}

QByteArray smallGuide()
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n"
               "<channel id=\"news.tv\"><display-name>News</display-name></channel>\n"
               "<channel id=\"sport.tv\"><display-name>Sport</display-name></channel>\n"
               "<programme start=\"%1\" stop=\"%2\" channel=\"news.tv\"><title>Morning</title></programme>\n"
               "<programme start=\"%2\" stop=\"%3\" channel=\"news.tv\"><title>Noon</title></programme>\n"
               "<programme start=\"%1\" stop=\"%3\" channel=\"sport.tv\"><title>Match</title></programme>\n"
               "</tv>\n")
        .arg(xmltvTimeFromNow(-1), xmltvTimeFromNow(1), xmltvTimeFromNow(2))
        .toUtf8();
}
