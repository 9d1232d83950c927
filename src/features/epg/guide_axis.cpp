/*
 * Does the arithmetic of the guide's time line: its start and end, pixel positions and ruler
 * marks. Blocks and marks both get their place from x, so they line up.
 */
#include "features/epg/guide_axis.h"

#include <algorithm>

GuideAxis GuideAxis::openedAt(const QDateTime& now)
{
    QDateTime from = now.addSecs(-2 * 3600);
    const QTime time = from.time();
    // Opened at 14:47, the axis goes back to 12:47, drops to 12:30 and ends 26 hours later.
    from.setTime(QTime(time.hour(), time.minute() < 30 ? 0 : 30));
    return {from, from.addSecs(qint64(hours) * 3600)};
}

double GuideAxis::x(const QDateTime& time) const
{
    return from.secsTo(time) / 60.0 * pixelsPerMinute;
}

GuideAxis::Block GuideAxis::block(const QDateTime& start, const QDateTime& stop) const
{
    // Both ends are clamped before the width is taken, so a programme wholly outside the axis gets
    // width 0 at the nearer edge.
    const double left = std::clamp(x(start), 0.0, width);
    const double right = std::clamp(x(stop), 0.0, width);
    return {left, std::clamp(right - left, 0.0, width)};
}

QList<RulerMark> GuideAxis::ruler() const
{
    QList<RulerMark> marks;
    for (QDateTime mark = from; mark < to; mark = mark.addSecs(markMinutes * 60)) {
        marks.append({x(mark), mark, mark.time() == QTime(0, 0)});
    }
    return marks;
}

QString rulerLabel(const RulerMark& mark, const QLocale& locale)
{
    const QString time = locale.toString(mark.time.time(), QStringLiteral("HH:mm"));
    if (!mark.midnight) {
        return time;
    }
    return locale.dayName(mark.time.date().dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ') + time;
}
