#include "app/clock.h"

#include <QMetaMethod>

Clock::Clock(std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent)
{
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, &Clock::tick);
}

QDateTime Clock::now() const
{
    return now_.value_or(QDateTime::currentDateTime());
}

void Clock::connectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&Clock::nowChanged) && !timer_.isActive()) {
        // The first listener gets the time of its arrival, then every tick.
        now_ = QDateTime::currentDateTime();
        timer_.start();
    }
}

void Clock::disconnectNotify(const QMetaMethod& signal)
{
    // Called with an invalid method when everything was disconnected at once.
    if ((!signal.isValid() || signal == QMetaMethod::fromSignal(&Clock::nowChanged)) &&
        !isSignalConnected(QMetaMethod::fromSignal(&Clock::nowChanged))) {
        timer_.stop();
        now_.reset();
    }
}

void Clock::tick()
{
    now_ = QDateTime::currentDateTime();
    emit nowChanged();
}
