#pragma once

#include <QObject>

class AppDatabase;
class StoreWriter;

// Hours between automatic refreshes of sources and guides, kept in "auto_refresh_hours"; below 1
// turns them off.
class AutoRefreshInterval : public QObject {
    Q_OBJECT
    Q_PROPERTY(int hours READ hours NOTIFY hoursChanged)

public:
    static constexpr int defaultHours = 24;

    explicit AutoRefreshInterval(AppDatabase& db, StoreWriter& writer, QObject* parent = nullptr);

    int hours() const { return hours_; }
    // Signals at every call, also with the same value: a positive value asks for a pass soon.
    Q_INVOKABLE void set(int hours);

signals:
    void hoursChanged();

private:
    StoreWriter& writer_;
    int hours_;
};
