#pragma once

#include <QString>
#include <QStringList>

// One channel of the imported guides.
struct GuideChannel {
    QString epgId;
    QStringList names; // display names in guide order, none empty

    bool operator==(const GuideChannel&) const = default;

    QString displayName() const { return names.isEmpty() ? epgId : names.first(); }
};
