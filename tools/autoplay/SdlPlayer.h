#pragma once
// The bot's hand in the real window: left-button mouse events at the window
// point under a world point, pushed to SDL's queue and seen in the next frame.

#include "Player.h"

namespace orchard::sdl {
class SdlFrontEnd;
}

namespace orchard::autoplay {

class SdlPlayer final : public Player {
public:
    /// `frontEnd` must outlive this player; `windowHeight` is the window's
    /// height in window units (SDL counts y from the top).
    SdlPlayer(sdl::SdlFrontEnd& frontEnd, int windowHeight, float frameTime)
        : frontEnd_(frontEnd), windowHeight_(windowHeight), frameTime_(frameTime) {}

    bool step() override;
    void press(engine::Vec2 world) override;
    void move(engine::Vec2 world) override;
    void release(engine::Vec2 world) override;
    engine::Engine& engine() override;

private:
    sdl::SdlFrontEnd& frontEnd_;
    int windowHeight_;
    float frameTime_;
};

}  // namespace orchard::autoplay
