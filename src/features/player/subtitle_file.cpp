/*
 * Awaits the player's loading and turns a standard exception into a logged false, so callers can
 * simply test the result.
 */
#include "features/player/subtitle_file.h"

#include "core/log.h"

#include <exception>

QCoro::Task<bool> loadSubtitleFile(PlayerController& player, QString path)
{
    try {
        co_await player.addSubtitleFile(path);
    } catch (const std::exception& error) {
        logLine(QStringLiteral("subtitle file not loaded: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
    co_return true;
}
