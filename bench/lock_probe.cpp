/*
 * Times write-lock refusals on a worker thread that the constructor starts once the connection is
 * open. The thread ends when `stopping_` is set or an attempt fails. Until it is joined, it alone
 * uses the connection, `longestMs_` and `error_`, so only the flag is atomic.
 */
#include "lock_probe.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

LockProbe::LockProbe(const QString& databasePath)
{
    // A new connection has no busy time-out: a held lock refuses BEGIN IMMEDIATE at once.
    if (sqlite3_open_v2(databasePath.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // Copied before the close, which frees the connection's message; the destructor doesn't
        // run after a throw here.
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_close_v2(db_);
        throw std::runtime_error("cannot open the store to probe: " + message);
    }
    thread_ = std::thread(&LockProbe::watch, this);
}

LockProbe::~LockProbe()
{
    // False once stop() has joined.
    if (thread_.joinable()) {
        stopping_ = true;
        thread_.join();
    }
    sqlite3_close_v2(db_);
}

double LockProbe::stop()
{
    // Call once: a second join would throw.
    stopping_ = true;
    thread_.join();
    if (!error_.empty()) {
        throw std::runtime_error("the lock probe failed: " + error_);
    }
    return longestMs_;
}

void LockProbe::watch()
{
    std::optional<Clock::time_point> refusedSince;
    while (!stopping_) {
        const Clock::time_point attempt = Clock::now();
        const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            if (sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
                error_ = sqlite3_errmsg(db_);
                return;
            }
            // Refused at 10, 11 and 12 ms, then begun at 13: 13 - 10 = 3 ms.
            if (refusedSince) {
                longestMs_ = std::max(longestMs_, msBetween(*refusedSince, attempt));
                refusedSince.reset();
            }
        } else if ((rc & 0xff) == SQLITE_BUSY) {
            // The low byte also catches extended busy codes: 517 & 0xff = 5.
            if (!refusedSince) {
                refusedSince = attempt;
            }
        } else {
            error_ = sqlite3_errmsg(db_);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A lock still held at the stop counts up to now.
    if (refusedSince) {
        longestMs_ = std::max(longestMs_, msBetween(*refusedSince, Clock::now()));
    }
}
