#pragma once
// Shared set-up of the board tests: a headless engine with the game's
// components over the fixture scene tests/fixtures/scenes/board_pieces.json (a
// board object, the floor "root", the spawner and the fruit template with
// its effect and sound templates), a session of its own for every case, and
// access to pieces by grid cell.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../PieceCell.h"
#include "../StepFailureWatch.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "game/board/Piece.h"
#include "game/board/Spawner.h"
#include "game/levels/LevelRecord.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"

namespace orchard::game::test {

/// What the level asks of the board when the scene starts.
struct BoardLevel {
    FruitSet kinds{1, 2, 3, 4, 5};
    int freeze = 0;
    int power1 = 0;
    int power2 = 0;
    int power3 = 0;
};

class BoardTest : public ::testing::Test {
protected:
    /// Fails the case when a component step ends early.
    StepFailureWatch stepFailures;

    BoardTest();
    ~BoardTest() override;

    /// Sets the level fields of the play state, loads `scene` from the
    /// fixtures and runs its first frame (the initial fill).
    headless::HeadlessApp& startBoard(const BoardLevel& level = {}, std::uint32_t seed = 1,
                                      const std::string& scene = "board_pieces");
    headless::HeadlessApp& app() { return *app_; }
    /// The session of this case, shared by every app it starts.
    GameSession& gameSession() const { return *session_; }
    PlayState& playState() const { return session_->play; }
    engine::World& world() { return app_->world(); }
    Spawner& spawner() const;
    engine::GameObject& board() const;

    /// Every listed piece, in playState().pieces order.
    std::vector<Piece*> pieces() const;
    /// The listed piece whose gridOf is (column, height) and that is not
    /// being cleared; fails the test when there is none.
    Piece& pieceAt(int column, int height) const;
    /// Steps until no listed piece is moving and the refill queue is empty.
    /// @returns whether that happened within `maxFrames`.
    bool settle(int maxFrames = 600);
    /// Live objects whose sprite renderer shows `sprite`.
    int countShowing(const std::string& sprite) const;

private:
    std::shared_ptr<GameSession> session_ = std::make_shared<GameSession>();
    std::unique_ptr<headless::HeadlessApp> app_;
};

/// The piece's world position (x, y).
engine::Vec2 worldOf(const Piece& piece);
/// The sprite of the object's own sprite renderer ("" without one).
std::string spriteOf(const engine::GameObject& object);

}  // namespace orchard::game::test
