#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// The visible area of the first screen whose visible area holds the point (left and top edges
// inside, right and bottom edges outside); the primary screen's when none does.
QRect workArea(QPoint point, const QList<QRect>& screens, const QRect& primary);

// The same over the screens of the run, each by its visible area (its whole area when it reports
// no visible one).
QRect workAreaOf(QPoint point);
