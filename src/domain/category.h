#pragma once

#include <QString>

// One group of a source as the groups panel lists it.
struct Category {
    qint64 id = 0;
    QString name;
    qint64 count = 0; // channels of the group, hidden ones included
    bool hidden = false;

    bool operator==(const Category&) const = default;
};
