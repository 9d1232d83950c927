#pragma once

#include "domain/player/player_controller.h"

#include <QCoroTask>
#include <QString>

// Loads a subtitle file into what plays; false, with the reason logged, when the player could not.
QCoro::Task<bool> loadSubtitleFile(PlayerController& player, QString path);
