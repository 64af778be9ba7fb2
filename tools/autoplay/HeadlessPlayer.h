#pragma once
// The bot's hand on the headless front end: scripted pointer input at world
// points through the current camera.

#include "headless/HeadlessApp.h"
#include "Player.h"

namespace orchard::autoplay {

class HeadlessPlayer final : public Player {
public:
    /// `app` must outlive this player.
    explicit HeadlessPlayer(headless::HeadlessApp& app) : app_(app) {}

    bool step() override {
        app_.step();
        return true;
    }
    void press(engine::Vec2 world) override { app_.pressWorld(world); }
    void move(engine::Vec2 world) override { app_.moveWorld(world); }
    void release(engine::Vec2 world) override { app_.releaseWorld(world); }
    engine::Engine& engine() override { return app_.engine(); }

private:
    headless::HeadlessApp& app_;
};

}  // namespace orchard::autoplay
