#pragma once

#include <optional>
#include <QString>

// The user's subtitle choices.
struct SubtitlePrefs {
    std::optional<QString> language{}; // preferred language code; none: subtitles off
    double scale = 1.0;                // 0.5 to 2.5
    int position = 100;                // the engine's sub-pos, 40 to 100; 100 is the bottom

    bool operator==(const SubtitlePrefs&) const = default;

    // `off` empties the language and wins over a given one.
    SubtitlePrefs copyWith(std::optional<QString> language = std::nullopt, bool off = false,
                           std::optional<int> position = std::nullopt,
                           std::optional<double> scale = std::nullopt) const;
};
