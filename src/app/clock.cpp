/*
 * A repeating timer stores the current time and then signals it, so after the first tick readers
 * between two ticks all get the same instant.
 */
#include "app/clock.h"

Clock::Clock(std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent)
{
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, &Clock::tick);
    timer_.start();
}

QDateTime Clock::now() const
{
    return now_.value_or(QDateTime::currentDateTime());
}

void Clock::tick()
{
    now_ = QDateTime::currentDateTime();
    emit nowChanged();
}
