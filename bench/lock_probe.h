#pragma once

// Watches a store's write lock from outside, as another writer would meet it: on a connection of its
// own, on its own thread, it tries BEGIN IMMEDIATE and ROLLBACK about every millisecond, without
// waiting, and keeps the longest time it could not begin.

#include <atomic>
#include <QString>
#include <string>
#include <thread>

struct sqlite3;

class LockProbe {
public:
    // Starts probing at once.
    explicit LockProbe(const QString& databasePath);
    ~LockProbe();
    LockProbe(const LockProbe&) = delete;
    LockProbe& operator=(const LockProbe&) = delete;

    // Stops probing and returns the longest time the lock was held by someone else, in ms: from the
    // first refused attempt to the next one that got through (or to now), so within about a
    // millisecond. Throws when an attempt failed for another reason than a held lock.
    double stop();

private:
    void watch();

    sqlite3* db_ = nullptr;
    std::atomic<bool> stopping_ = false;
    double longestMs_ = 0;
    std::string error_;
    std::thread thread_;
};
