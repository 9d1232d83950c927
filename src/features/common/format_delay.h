#pragma once

#include <chrono>
#include <QString>

// A duration as the players show it: "04:07" under an hour, "1:02:03" from an hour on.
QString formatDelay(std::chrono::milliseconds duration);
