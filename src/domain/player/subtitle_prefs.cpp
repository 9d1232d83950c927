/*
 * Derives changed subtitle preferences; absent arguments keep the current values.
 */
#include "domain/player/subtitle_prefs.h"

SubtitlePrefs SubtitlePrefs::copyWith(std::optional<QString> language, bool off, std::optional<int> position,
                                      std::optional<double> scale) const
{
    SubtitlePrefs next = *this;
    if (language) {
        next.language = std::move(language);
    }
    // An absent language already means "keep", so switching subtitles off needs its own flag.
    if (off) {
        next.language.reset();
    }
    next.position = position.value_or(next.position);
    next.scale = scale.value_or(next.scale);
    return next;
}
