#pragma once

#include "infrastructure/player/hls_play_address.h"
#include "infrastructure/player/mpv_player_controller.h"

// The player with a play-address step of its own, made first and gone last, as the program makes
// them.
class OwnPlayAddress {
protected:
    HlsPlayAddress ownAddress_;
};

class TestPlayer : private OwnPlayAddress, public MpvPlayerController {
public:
    explicit TestPlayer(MpvPlayerSettings settings = {})
        : MpvPlayerController(std::move(settings), ownAddress_)
    {}
};
