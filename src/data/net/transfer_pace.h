#pragma once

#include <chrono>
#include <deque>
#include <QtGlobal>
#include <utility>

// Watches the pace of a transfer. A server that trickles a byte now and then never trips a
// silence timer; so once a transfer has run a whole window, the bytes of the last window must
// average at least the minimum rate.
class TransferPace {
public:
    TransferPace(std::chrono::milliseconds window, qint64 minimumBytesPerSecond)
        : window_(window.count())
        , minimumRate_(minimumBytesPerSecond)
    {}

    // Takes a sample: `received` bytes in all at `elapsed` ms since the answer began. True when
    // the last window brought too little.
    bool tooSlow(qint64 elapsed, qint64 received)
    {
        samples_.emplace_back(elapsed, received);
        // The oldest sample kept is the last one at least a window old.
        while (samples_.size() > 1 && samples_[1].first <= elapsed - window_) {
            samples_.pop_front();
        }
        const auto [since, bytes] = samples_.front();
        const qint64 span = elapsed - since;
        return span >= window_ && (received - bytes) * 1000 < minimumRate_ * span;
    }

private:
    qint64 window_;
    qint64 minimumRate_;
    std::deque<std::pair<qint64, qint64>> samples_{{0, 0}}; // (elapsed ms, bytes received by then)
};
