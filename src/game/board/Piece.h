#pragma once
// One piece of the board as the scene shows it. Where it stands, what it is
// made of (kind, ice, power) and whether it is being cleared are the level in
// play's (PlayState::levelInPlay), which knows the piece by its id; the piece
// acts on them in its own frame step: selection look, power and thaw
// effects, and clearing (its power going off, its score, its sound, leaving
// the grid, where the pieces above it fall a cell).

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/Math.h"
#include "engine/ObjectHandle.h"
#include "game/model/Board.h"
#include "game/model/LevelInPlay.h"

namespace orchard::engine {
class Contact;
class GameObject;
class Rigidbody2D;
}  // namespace orchard::engine

namespace orchard::game {

struct PlayState;

class Piece : public engine::Component {
public:
    // Scene fields: what a scene or template may set, and all that a copy
    // takes from its original (World::instantiate copies the describe() list).

    /// The cell a scene stands the piece on: x = column 0..6, y = height
    /// index from 0 at the bottom, whole numbers stored as floats. A piece
    /// enters the board there (a spawned one on the cell it was placed or
    /// landed on); from then on the board keeps where it stands (cell()).
    engine::Vec2 gridPosition;
    /// The fruit kind a scene or the spawner's template makes the piece of.
    /// At run time the board holds the kind: a spawned piece is put on the
    /// board by the spawner, and a piece a scene stands on an empty cell
    /// enters the board (and the play state's pieces) with this kind at its
    /// start step.
    int kind = 0;
    /// 0 ice overlay, 1 selection look (not frozen), 2 selection look (frozen)
    /// — objects of the piece, shown and hidden; 3..5 power effect templates
    /// (area, line, cross); 6 thaw effect template.
    std::array<engine::ObjectHandle, 7> effects{};
    /// Score effect templates: 0 any other score (-5), 1 for 10, 2 for 20, 3 the star.
    std::array<engine::ObjectHandle, 4> scoreEffects{};
    /// Power sound templates: 0 area, 1 line, 2 cross.
    std::array<engine::ObjectHandle, 3> powerSounds{};
    /// Points a piece scores when its scene gives none (the play scene's
    /// fruit template gives none): what a piece a power clears scores.
    static constexpr int kDefaultPoints = 10;
    /// A cleared piece leaves the grid this long after its clearing starts,
    /// its refill then queued.
    static constexpr float kLeaveGridAfter = 0.1f;

    /// Points added to the level score when the piece is cleared.
    int points = kDefaultPoints;

    // Run-time state, written by the spawner, touch input, chain resolution
    // and powers; a copy starts from these first values.

    /// Height index at which the initial fill made the piece (refill pieces
    /// carry what the template was left with; the spawner copies it over).
    int fillHeight = 0;
    /// Vertical velocity of the body at the last frame step (world units/s).
    float verticalSpeed = 0.0f;
    /// Member of the chain being drawn.
    bool isSelected = false;
    /// A thaw was requested; cleared once the thaw effect is shown.
    bool thawRequested = false;
    /// The power effect has been attached.
    bool powerEffectShown = false;
    /// The clearing steps have run.
    bool clearStepsRun = false;
    /// Seconds since the clearing steps ran.
    float secondsSinceClear = 0.0f;
    /// The piece has left the grid (refill queued, list entry removed).
    bool offGrid = false;
    /// The piece's id on the level in play, given by the spawner or at the
    /// start step; kNoPiece for a piece not on the board.
    model::PieceId id = model::kNoPiece;
    /// The piece's own sprite is hidden for good; the selection look stays as it was.
    bool spriteHidden = false;
    /// Index in the play state's pieces, -1 once no longer listed.
    int listIndex = -1;

    static void describe(engine::FieldList<Piece>& fields);

    /// The piece component of `piece`, or nullptr when the object is gone or
    /// carries none.
    static Piece* of(const engine::ObjectHandle& piece);

    /// The cell the piece goes by, as the board keeps it (LevelInPlay::cellOf):
    /// where it stands, or once marked for clearing, where it stood then; its
    /// last such cell once it has left the grid. A piece not on the board
    /// goes by the cell of gridPosition.
    model::GridPos cell() const {
        if (offGrid) return leftAt_;
        return levelInPlay().cellOf(id).value_or(startCell());
    }
    /// The cell the piece stands on now, as the board keeps it; where it
    /// stood when it left the grid, once it has.
    model::GridPos standingCell() const {
        if (offGrid) return leftFrom_;
        return levelInPlay().standingCell(id).value_or(startCell());
    }
    /// The cell of the piece of `piece`, or nullopt once it is gone: the
    /// lookup the chain rules read positions through.
    static std::optional<model::GridPos> cellOf(const engine::ObjectHandle& piece);
    /// What the board holds on the piece's standing cell: kind, ice and
    /// power; once the piece has left the grid, what it held then.
    model::Cell contents() const { return onBoard().cell; }
    /// Being cleared (the board's mark on its standing cell, or off the
    /// grid); never set back once set.
    bool toClear() const { return onBoard().clearing; }
    /// contents() and toClear() in one look at the board.
    model::LevelInPlay::CellState onBoard() const {
        if (offGrid) return {leftWith_, true};
        const model::LevelInPlay& level = levelInPlay();
        const model::LevelInPlay::CellState* state = level.stateOf(id);
        return state != nullptr ? *state : level.stateAt(startCell());
    }
    /// Not being cleared and no longer falling: its vertical speed is below
    /// the rest speed the bot, the tests and the state dumps wait for.
    bool atRest() const;

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Contact& contact) override;

private:
    /// Selection look, run every frame while selected.
    void showSelectedLook();
    /// Normal look, run every frame while not selected.
    void showPlainLook();
    /// Scores the piece, shows its score effect, plays its power sound and has
    /// the object removed 0.5 s later. Does nothing once it has run.
    void startClearing();
    /// From 0.1 s after clearing, once: queues a refill for the column, leaves
    /// the board (the pieces above fall by one cell there) and the play
    /// state's pieces.
    void leaveGrid();
    /// Attaches the power effect once (for a piece whose power is `special`)
    /// and shows the thaw effect when thawRequested is set.
    void updateEffects(model::Special special);
    /// Puts one copy of the effect template `effects[entry]` on `obj` (the
    /// thaw effect's copy is removed after 0.5 s) and switches on the copy's
    /// KeyframeAnimation, if it has one.
    void attachEffect(engine::GameObject& obj, std::size_t entry);
    /// Plays the sound of this piece's power (its powerIndex in `sound`),
    /// removed after 1.2 s; only while sound is on and for power pieces.
    void playPowerSound(const std::array<engine::ObjectHandle, 3>& sound);
    /// A power piece's power goes off from the cell the piece was marked on
    /// (cell()): the board marks what it clears; the line power draws its
    /// axis from the engine's random numbers.
    void firePower();
    /// The cell of gridPosition, rounded to whole numbers.
    model::GridPos startCell() const { return {wholeNumber(gridPosition.x), wholeNumber(gridPosition.y)}; }
    /// `value` rounded to a whole number. Grid positions hold whole numbers
    /// and are read several times a frame per piece, so those are taken as
    /// they are.
    static int wholeNumber(float value) {
        if (!(std::fabs(value) < 1.0e9f)) return static_cast<int>(std::lround(value));
        const int truncated = static_cast<int>(value);
        return static_cast<float>(truncated) == value ? truncated : static_cast<int>(std::lround(value));
    }
    /// The play state of this piece's session.
    PlayState& playState() const;
    /// The level in play of this piece's session.
    model::LevelInPlay& levelInPlay() const {
        if (levelInPlay_ == nullptr) findSession();
        return *levelInPlay_;
    }
    /// Finds the session's play state and level in play, once: the session
    /// outlives the scene.
    void findSession() const;

    engine::Rigidbody2D* body_ = nullptr;
    mutable PlayState* play_ = nullptr;
    mutable model::LevelInPlay* levelInPlay_ = nullptr;
    /// What the piece held when it left the grid, the cell it went by and the
    /// one it stood on then.
    model::Cell leftWith_;
    model::GridPos leftAt_;
    model::GridPos leftFrom_;
    /// The selection and power the look was last put on for.
    bool lookApplied_ = false;
    bool lookSelected_ = false;
    model::Special lookSpecial_ = model::Special::Plain;
};

}  // namespace orchard::game
