#pragma once
// Runs the real "play" scene headless for one level, with a fixed seed, and
// gives scenario tests the board as the player sees it: pieces by grid
// position, drags through a list of pieces, and waits for the start delay and
// for a settled board.
//
// Arranging a board: a scenario that needs particular pieces in particular
// cells lets the spawner fill the board (the first frame does that), then
// overwrites the `kind` and `special` of the pieces concerned with
// arrange() before the pieces settle. The sprites keep the kind that was
// drawn, which no rule reads; kinds and specials are what the game acts on.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../StepFailureWatch.h"
#include "ChainSearch.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ObjectHandle.h"
#include "game/levels/LevelRecord.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"
#include "TestLevels.h"

namespace orchard::game {
class Piece;
}

namespace orchard::game::test {

using autoplay::Cell;

struct PlayStart {
    /// Level number handed to the play state.
    int level = 1;
    /// The level list handed to the play state; the default table when null.
    std::shared_ptr<LevelList> levels;
    std::uint32_t seed = 1;
    /// The sound-effects flag during the scene.
    bool sound = true;
};

class PlayFixture {
public:
    /// Fails the case when a component step ends early.
    StepFailureWatch stepFailures;

    /// Seconds from the scene start until touch input comes alive.
    static constexpr float kStartDelay = 2.7f;
    /// Board-local y of the centre of a resting piece at height index 0, and
    /// the step between height indices (the collider's diameter), as laid out
    /// in play.json.
    static constexpr float kRestingY0 = -0.12f;
    static constexpr float kRowStep = 0.64f;

    /// Starts an app with a fresh session holding level, list and sound flag,
    /// loads "play" and runs its first frame (after which the board holds its
    /// 63 pieces).
    explicit PlayFixture(PlayStart start = {});
    /// Works on `running`, an app that the caller owns and that has reached
    /// the "play" scene by itself (a whole-game test), and on its session;
    /// loads no scene.
    explicit PlayFixture(headless::HeadlessApp& running);
    ~PlayFixture();
    PlayFixture(const PlayFixture&) = delete;
    PlayFixture& operator=(const PlayFixture&) = delete;

    headless::HeadlessApp& app() { return *app_; }
    /// The session of the app's engine.
    GameSession& gameSession() const;
    PlayState& playState() const { return gameSession().play; }

    /// The kind makeLevel's fifth slot holds: arrangeNoChains() leaves it
    /// unused, so cells arranged to it are the only pieces of their kind.
    static constexpr int kChainKind = 5;

    /// Steps until the start delay is over (playState().flow.started()).
    void waitForStart();
    /// waitForStart(), then waits for a settled board.
    /// @throws std::runtime_error when the board does not settle.
    void startPlaying();
    /// Steps until boardSettled(), at most `maxFrames`. @returns whether it settled.
    bool waitUntilSettled(int maxFrames = 1200);
    /// The refill queue is empty, the board lists 63 pieces, none is being
    /// cleared, the board holds each listed piece on the cell it goes by, every
    /// body is at rest and every piece rests in its column at that height.
    bool boardSettled() const;
    /// What keeps the board from being settled, one clause per fault; empty
    /// when it is settled.
    std::string boardProblem() const;

    /// The listed piece at `cell` that is not being cleared, or nullptr.
    Piece* pieceAt(Cell cell) const;
    /// Every listed piece, in list order (playState().pieces).
    std::vector<Piece*> pieces() const;
    /// The grid cell the board keeps for a piece (Piece::cell()).
    static Cell cellOf(const Piece& piece);
    /// The piece's world position (x, y).
    static engine::Vec2 worldOf(const Piece& piece);
    /// Where a piece at `cell` rests, in world coordinates.
    engine::Vec2 restingWorld(Cell cell) const;

    /// Sets kind and special of the piece at `cell` (see the note at the top).
    Piece& arrange(Cell cell, int kind, model::Special special = model::Special::Plain);
    /// Gives every piece one of four of the level's kinds by the parity
    /// of its column and height, so no two neighbouring cells (diagonals
    /// included) share a kind; a scenario then arranges the chains it needs.
    void arrangeNoChains();

    /// `length` cells in a column-major snake from (0, 0): up column 0, down
    /// column 1, and so on; each cell touches the one before it.
    static std::vector<Cell> snake(int length);

    /// Presses on the first piece, moves over each further one a frame
    /// apart, then releases over the last, stepping one frame after each.
    void drag(const std::vector<Cell>& cells);
    /// The steps of a drag one at a time, each followed by one frame: press
    /// on, move onto, release over the piece that stands on `cell` now.
    void press(Cell cell);
    void moveTo(Cell cell);
    void release(Cell cell);
    /// The same through world points.
    void dragWorld(const std::vector<engine::Vec2>& points);

    /// Runs `action`, then frames until the board has settled again, and
    /// gives the cells (as they were before `action`) of every piece that was
    /// cleared meanwhile, sorted by column, then height.
    /// @throws std::runtime_error when the board does not settle.
    std::vector<Cell> cellsClearedBy(const std::function<void()>& action);

    /// The board object (`Spawner::boardObject`).
    engine::GameObject& board() const;
    /// The scene object named `name`, found among active and inactive objects.
    engine::GameObject* object(const char* name) const;
    /// The first component of type T in the scene.
    /// @throws std::logic_error when the scene has none.
    template <class T>
    T& component() const {
        for (engine::GameObject* candidate : app_->world().objects())
            if (T* found = candidate->getComponent<T>()) return *found;
        throw std::logic_error("the scene has no such component");
    }

private:
    Piece& requirePiece(Cell cell) const;
    /// True when the board is settled. Names every fault in `report` when
    /// given one; without it stops at the first.
    bool inspectBoard(std::ostringstream* report) const;

    std::unique_ptr<headless::HeadlessApp> ownedApp_;
    headless::HeadlessApp* app_ = nullptr;
};

/// A chain of exactly `length` pieces on the board of the play scene in
/// progress in `game` when one exists, else the longest one found (the bot's bounded
/// search over paths of one kind through neighbouring cells); empty only on
/// an empty board.
std::vector<Cell> chainOf(const GameSession& game, int length);

}  // namespace orchard::game::test
