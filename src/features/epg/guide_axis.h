#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

// One half-hour mark of the guide's ruler.
struct RulerMark {
    double x = 0;
    QDateTime time;
    // Midnight: the label names the day as well, in the accent colour.
    bool midnight = false;

    bool operator==(const RulerMark&) const = default;
};

// The guide screen's time axis: 26 hours from the half hour at or before two hours before it opened,
// 5 pixels a minute. Positions count the time that elapses, so a daylight-saving change neither
// stretches nor folds the axis.
struct GuideAxis {
    static constexpr int hours = 26;
    static constexpr double pixelsPerMinute = 5;
    static constexpr double width = hours * 60 * pixelsPerMinute;
    static constexpr int markMinutes = 30;

    QDateTime from;
    QDateTime to;

    static GuideAxis openedAt(const QDateTime& now);

    // Where a time lies on the axis, in whole seconds from its start; outside the axis too.
    double x(const QDateTime& time) const;

    struct Block {
        double left = 0;
        double width = 0;

        bool operator==(const Block&) const = default;
    };
    // A programme's block, cut at both edges of the axis.
    Block block(const QDateTime& start, const QDateTime& stop) const;

    // A mark every 30 minutes of elapsed time from the start, while before the end.
    QList<RulerMark> ruler() const;
};

// A mark's label: the time as hours and minutes, after the short weekday at midnight ("Tue 00:00").
QString rulerLabel(const RulerMark& mark, const QLocale& locale);
