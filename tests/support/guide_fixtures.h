#pragma once

#include <QByteArray>
#include <QString>

// An XMLTV time some hours from now: guide imports keep only programmes that are not over.
QString xmltvTimeFromNow(double hours);
// Two guide channels and three programmes between an hour ago and two hours from now.
QByteArray smallGuide();
