#pragma once
// Shared set-up of the play core tests: a headless engine with the game's
// components over the small scenes in tests/fixtures/scenes, a session of its
// own for every case, and pieces made from code where a
// scene would hide the case.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "../StepFailureWatch.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "game/board/Piece.h"
#include "game/levels/LevelRecord.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"
#include "TestLevels.h"

namespace orchard::game::test {

/// The assets root of the fixture scenes: tests/fixtures of the source tree.
std::filesystem::path fixtureAssets();

class CoreTest : public ::testing::Test {
protected:
    /// Fails the case when a component step ends early.
    StepFailureWatch stepFailures;

    CoreTest();
    ~CoreTest() override;

    /// Starts the engine; with a scene name, loads that fixture scene and runs
    /// its first frame (creation and start steps).
    headless::HeadlessApp& startApp(const std::string& scene = "", std::uint32_t seed = 1);
    /// Loads the fixture scene `scene` again (or another one) and runs its first frame.
    void loadScene(const std::string& scene);
    headless::HeadlessApp& app() { return *app_; }
    /// The session of this case, shared by every app it starts (as a run's
    /// state outlives its scenes); fresh for every case.
    GameSession& gameSession() const { return *session_; }
    PlayState& playState() const { return session_->play; }
    engine::World& world() { return app_->world(); }

    /// A piece made from code at grid cell `cell`, listed in playState().pieces.
    /// Its frame steps never run unless the test steps frames.
    engine::GameObject& makePiece(engine::Vec2 cell, int kind = 1, model::Special special = model::Special::Plain);
    /// An empty template named `name`.
    engine::GameObject& makeTemplate(const std::string& name);
    /// Live objects named exactly `name` (timed removals not yet due included).
    int countNamed(std::string_view name) const;
    /// The object named `name`, active or not; fails the test when missing.
    engine::GameObject& object(std::string_view name) const;

private:
    std::shared_ptr<GameSession> session_ = std::make_shared<GameSession>();
    std::unique_ptr<headless::HeadlessApp> app_;
};

/// The piece component of `object` (which must carry one).
Piece& pieceOf(engine::GameObject& object);

}  // namespace orchard::game::test
