#pragma once
// Plays the whole game headless the way a player does: from the first scene,
// by tapping the objects the player sees, on a data folder that outlives one
// run so that a second run can find what the first one kept.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"

namespace orchard::autoplay {

class GameDriver {
public:
    /// Starts a new engine on `dataFolder` with the app's first scene, the
    /// game's components and a fresh session, as a new process has.
    explicit GameDriver(const std::filesystem::path& dataFolder, std::uint32_t seed = 1);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    headless::HeadlessApp& app() { return *app_; }
    /// The session of the run.
    game::GameSession& gameSession() { return game::session(app_->engine()); }
    game::PlayState& playState() { return gameSession().play; }
    const std::string& scene() const;

    /// Steps until `name` is the active scene, at most `maxSeconds` of game time.
    /// @returns whether it became active.
    bool waitForScene(const std::string& name, float maxSeconds);
    /// Presses and releases on the active object named `name`, a frame for
    /// each. @returns false when no such object is active.
    bool tap(const std::string& name);
    /// The active object named `name`, or nullptr.
    engine::GameObject* active(const std::string& name) const;

private:
    std::unique_ptr<headless::HeadlessApp> app_;
};

}  // namespace orchard::autoplay
