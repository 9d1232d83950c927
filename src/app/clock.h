#pragma once

#include <chrono>
#include <optional>
#include <QDateTime>
#include <QObject>
#include <QTimer>

// The current local time for views that change with it (programme progress, the header clock).
// Ticks every interval while anything listens to it and stops when nothing does.
class Clock : public QObject {
    Q_OBJECT
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)

public:
    explicit Clock(std::chrono::milliseconds interval = std::chrono::seconds(30), QObject* parent = nullptr);

    // The latest tick, or the current time before the first.
    QDateTime now() const;

signals:
    void nowChanged();

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    void tick();

    QTimer timer_;
    std::optional<QDateTime> now_;
};
