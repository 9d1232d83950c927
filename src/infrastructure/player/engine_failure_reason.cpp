#include "infrastructure/player/engine_failure_reason.h"

namespace {

struct Mention {
    const char* text;
    PlayerFailureReason reason;
};

// Pieces of the engine's own messages, searched in this order: a line quoting both 401 and 404 is
// about the 404. The HTTP, network and time-out texts come from FFmpeg ("http: HTTP error 404 Not
// Found", "tcp: Connection to tcp://host:port failed: Connection refused", "tcp: Failed to resolve
// hostname x: Name or service not known", "http: Will reconnect at 0 in 0 second(s), error=Connection
// timed out."); an answer no demuxer can read ends with libmpv's "Failed to recognize file format.".
constexpr Mention mentions[] = {
    {"HTTP error 404", PlayerFailureReason::httpNotFound},
    {"HTTP error 403", PlayerFailureReason::httpForbidden},
    {"HTTP error 401", PlayerFailureReason::httpUnauthorized},
    {"Connection refused", PlayerFailureReason::connectionRefused},
    {"Failed to resolve hostname", PlayerFailureReason::hostNotFound},
    {"timed out", PlayerFailureReason::timedOut},
    {"Failed to recognize file format", PlayerFailureReason::notMedia},
};

} // namespace

std::optional<PlayerFailureReason> engineFailureReason(const QString& logText)
{
    for (const Mention& mention : mentions) {
        if (logText.contains(QLatin1String(mention.text), Qt::CaseInsensitive)) {
            return mention.reason;
        }
    }
    return std::nullopt;
}
