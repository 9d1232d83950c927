#pragma once

#include <chrono>
#include <optional>
#include <QDateTime>
#include <QObject>
#include <QTimer>

// The current local time for views that change with it (programme progress, now and next). Ticks
// every interval for as long as it exists: the guide state that owns it always follows it.
class Clock : public QObject {
    Q_OBJECT
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)

public:
    explicit Clock(std::chrono::milliseconds interval = std::chrono::seconds(30), QObject* parent = nullptr);

    // The latest tick, or the current time before the first.
    QDateTime now() const;

signals:
    void nowChanged();

private:
    void tick();

    QTimer timer_;
    std::optional<QDateTime> now_;
};
