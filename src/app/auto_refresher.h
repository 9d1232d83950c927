#pragma once

#include "domain/source.h"

#include <chrono>
#include <functional>
#include <optional>
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTimer>

class AppState;

// When the refresher wakes up; tests shorten these and set the time.
struct AutoRefreshTiming {
    std::chrono::milliseconds period = std::chrono::minutes(15);
    std::chrono::milliseconds firstDelay = std::chrono::seconds(20);
    std::chrono::milliseconds soonDelay = std::chrono::seconds(2);
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

// Keeps address and folder sources and the guides fresh while the program runs: wakes up every
// period, refreshes the sources older than the interval one after the other, then the guides.
// A source or guide whose automatic refresh failed is left alone for an hour.
class AutoRefresher : public QObject {
    Q_OBJECT

public:
    AutoRefresher(AppState& state, AutoRefreshTiming timing = {}, QObject* parent = nullptr);

    // A pass after `delay` (the soon delay when not given), replacing one already waiting.
    void runSoon(std::optional<std::chrono::milliseconds> delay = std::nullopt);
    // One pass; returns at once while another runs.
    QCoro::Task<> run();
    bool running() const { return running_; }
    void dispose();

    // The sources a pass refreshes, in order: never-imported ones first, then the oldest.
    static QList<Source> due(const QList<Source>& sources, int hours, const QDateTime& now,
                             const QHash<qint64, QDateTime>& failures);

private:
    QCoro::Task<> refreshSources(int hours);
    QCoro::Task<> refreshGuide(int hours);

    AppState& state_;
    AutoRefreshTiming timing_;
    QTimer periodic_;
    QTimer soon_;
    bool running_ = false;
    QHash<qint64, QDateTime> failures_;
    std::optional<QDateTime> lastGuideAttempt_;
};
