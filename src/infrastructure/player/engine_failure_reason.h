#pragma once

#include "domain/player/player_failure_reason.h"

#include <optional>
#include <QString>

// The failure a libmpv or FFmpeg log line names, if it names one we tell the user about.
std::optional<PlayerFailureReason> engineFailureReason(const QString& logText);
