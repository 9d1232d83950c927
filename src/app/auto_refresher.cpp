/*
 * Two timers, one periodic and one single-shot, lead into the same pass, which refreshes the due
 * sources one after the other and then the guide. A flag keeps passes from overlapping, while the
 * times of failed attempts are held in memory and carry over from one pass to the next. The object
 * may be destroyed during an await, so each coroutine holds a QPointer and checks it before
 * touching members again.
 */
#include "app/auto_refresher.h"

#include "app/app_state.h"
#include "app/auto_refresh_interval.h"
#include "app/guide_state.h"
#include "app/source_actions.h"
#include "core/app_error.h"
#include "core/log.h"
#include "data/db/app_database.h"
#include "data/import/source_readers.h"

#include <algorithm>
#include <QPointer>

namespace {

constexpr qint64 hourSecs = 3600;
constexpr int guideHoursAtMost = 24;

// The bound is strict: with 1 hour, 3599 seconds still count and 3600 do not. A time later than
// now gives a negative distance and counts too.
bool lessThanHoursBefore(const QDateTime& time, const QDateTime& now, qint64 hours)
{
    return time.secsTo(now) < hours * hourSecs;
}

} // namespace

AutoRefresher::AutoRefresher(AppState& state, AutoRefreshTiming timing, QObject* parent)
    : QObject(parent)
    , state_(state)
    , timing_(std::move(timing))
{
    periodic_.setInterval(timing_.period);
    connect(&periodic_, &QTimer::timeout, this, [this] { run(); });
    soon_.setSingleShot(true);
    connect(&soon_, &QTimer::timeout, this, [this] { run(); });
    connect(&state.autoRefreshInterval(), &AutoRefreshInterval::hoursChanged, this, [this] {
        // Switching to 0 starts nothing and leaves the timers alone; a pass that wakes up then
        // finds nothing to do.
        if (state_.autoRefreshInterval().hours() > 0) {
            runSoon();
        }
    });
    periodic_.start();
    runSoon(timing_.firstDelay);
}

void AutoRefresher::runSoon(std::optional<std::chrono::milliseconds> delay)
{
    soon_.start(delay.value_or(timing_.soonDelay));
}

// Stops only future wake-ups; a pass already under way goes on.
void AutoRefresher::dispose()
{
    periodic_.stop();
    soon_.stop();
}

QList<Source> AutoRefresher::due(const QList<Source>& sources, int hours, const QDateTime& now,
                                 const QHash<qint64, QDateTime>& failures)
{
    if (hours < 1) {
        return {};
    }
    QList<Source> result;
    for (const Source& source : sources) {
        // A source without a refresh time is never fresh. The hold after a failure is one hour
        // whatever the interval: at 24 hours, a source refreshed 30 hours ago that failed 20
        // minutes ago waits, and is due again 40 minutes later.
        const bool fresh = source.lastRefreshedAt && lessThanHoursBefore(*source.lastRefreshedAt, now, hours);
        const auto failure = failures.constFind(source.id);
        const bool failedLately = failure != failures.constEnd() && lessThanHoursBefore(*failure, now, 1);
        if (refreshedOnSchedule(source.type) && !fresh && !failedLately) {
            result.append(source);
        }
    }
    // A missing time counts as 1970, which sorts it first; the stable sort keeps the given order
    // among equals.
    const auto refreshedAt = [](const Source& source) {
        return source.lastRefreshedAt.value_or(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
    };
    std::stable_sort(result.begin(), result.end(),
                     [&](const Source& a, const Source& b) { return refreshedAt(a) < refreshedAt(b); });
    return result;
}

QCoro::Task<> AutoRefresher::run()
{
    // A request during a pass is dropped, not queued.
    if (running_) {
        co_return;
    }
    running_ = true;
    const QPointer<AutoRefresher> self(this);
    try {
        const int hours = state_.autoRefreshInterval().hours();
        co_await refreshSources(hours);
        if (self) {
            co_await refreshGuide(hours);
        }
    } catch (const std::exception& error) {
        logLine(QStringLiteral("auto-refresh stopped: ") + QString::fromUtf8(error.what()));
    }
    // Reached after an error as well; with the flag left set, no later pass would start.
    if (self) {
        running_ = false;
    }
}

QCoro::Task<> AutoRefresher::refreshSources(int hours)
{
    const QList<Source> dueSources = due(state_.database().sources(), hours, timing_.now(), failures_);
    if (!dueSources.isEmpty()) {
        logLine(QStringLiteral("auto-refresh: %1 source(s) due").arg(dueSources.size()));
    }
    const QPointer<AutoRefresher> self(this);
    for (const Source& source : dueSources) {
        // Earlier refreshes in this loop may have taken long, so the interval, the source's
        // existence and a refresh already running are looked up anew for each source.
        if (state_.autoRefreshInterval().hours() < 1) {
            break;
        }
        const QList<Source>& current = state_.sources().sources();
        const bool exists = std::any_of(current.begin(), current.end(),
                                        [&source](const Source& s) { return s.id == source.id; });
        if (!exists || state_.sourceActions().running().contains(source.id)) {
            continue;
        }
        std::optional<QString> failure;
        try {
            co_await state_.sourceActions().refresh(source.id);
        } catch (const AppError& error) {
            // Only noted here, since failures_ may be touched only once self is known to be alive.
            failure = error.message();
        }
        if (!self) {
            co_return;
        }
        if (failure) {
            failures_.insert(source.id, timing_.now());
            logLine(QStringLiteral("auto-refresh failed for ") + source.name + QStringLiteral(": ") +
                    *failure);
        } else {
            failures_.remove(source.id);
        }
    }
}

QCoro::Task<> AutoRefresher::refreshGuide(int hours)
{
    GuideState& guide = state_.guide();
    if (hours < 1 || guide.allEpgUrls().isEmpty()) {
        co_return;
    }
    const QDateTime began = timing_.now();
    const std::optional<QDateTime> last = guide.epgController().status().refreshedAt;
    // The guide's interval is capped: a setting of 72 hours refreshes it after 24, a setting of 6
    // after 6.
    if (last && lessThanHoursBefore(*last, began, std::min(hours, guideHoursAtMost))) {
        co_return;
    }
    if (lastGuideAttempt_ && lessThanHoursBefore(*lastGuideAttempt_, began, 1)) {
        co_return;
    }
    const QPointer<AutoRefresher> self(this);
    co_await guide.epgController().refresh();
    if (!self) {
        co_return;
    }
    // Success is read from the refresh time: unchanged means the attempt failed, and the hour's
    // wait counts from its start.
    if (guide.epgController().status().refreshedAt != last) {
        lastGuideAttempt_.reset();
    } else {
        lastGuideAttempt_ = began;
    }
}
