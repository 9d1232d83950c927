#pragma once

#include "domain/programme.h"

#include <QDateTime>
#include <QHash>
#include <QString>

// What the guide shows for one instant, by guide id.
struct NowNext {
    QHash<QString, Programme> now;  // running at `at`
    QHash<QString, Programme> next; // the first starting at or after `at`
    QDateTime at;
};
