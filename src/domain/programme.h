#pragma once

#include <optional>
#include <QDateTime>
#include <QString>

// One guide programme.
struct Programme {
    QDateTime start;
    QDateTime stop;
    QString title;
    std::optional<QString> subTitle;
    std::optional<QString> descr;
    std::optional<QString> category;

    bool operator==(const Programme&) const = default;

    // start <= time < stop
    bool isOnAt(const QDateTime& time) const;
    // Share of the programme elapsed at time, in whole seconds, limited to 0..1.
    double progressAt(const QDateTime& time) const;
};
