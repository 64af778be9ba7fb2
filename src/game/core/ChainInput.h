#pragma once
// Touch input of the play scene. While a press is followed it builds the
// chain: the first piece under the finger opens it, each further piece of the
// chain's kind that touches the reference piece (diagonals count) is joined
// with a line segment, and returning to the member before the last takes the
// last one off. Lifting the finger, or sliding onto a piece that is not a
// neighbour, hands the chain to the chain resolution. Also opens the pause
// screen from the "pause" button and toggles it with the back key. Once the
// level's time is up it takes no input: a chain still held then is dropped
// without points.
// The finger is followed along every pointer sample of a frame, in steps
// shorter than a piece, so a swipe of any speed meets the pieces that the same
// path drawn slowly would.
// The drag sound is the AudioSource on the same object.

#include <array>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/Math.h"
#include "engine/ObjectHandle.h"

namespace orchard::engine {
class GameObject;
class Input;
}  // namespace orchard::engine

namespace orchard::game {

class ChainInput : public engine::Component {
public:
    /// A press is being followed and the chain is open.
    bool holding = false;
    /// Template of one segment, drawn along the board's columns at rotation 0.
    engine::ObjectHandle segmentTemplate;
    /// Bonus effect templates: 0 for chains of 6..9, 1 from 10.
    std::array<engine::ObjectHandle, 2> bonusEffects{};
    /// The pause screen, shown and hidden here.
    engine::ObjectHandle pausePanel;
    /// Sound templates: 1 the chain-release sound, 2 the thaw sound.
    std::array<engine::ObjectHandle, 3> sounds{};
    /// The drag sound has played since the last accepted step.
    bool dragSoundPlayed = false;
    /// The chain's first piece has been taken during this press.
    bool chainOpened = false;
    /// The reference piece: the member the finger last stood on.
    engine::ObjectHandle reference;
    /// Kind of the chain; -1 until the first piece is taken.
    int chainKind = -1;

    static void describe(engine::FieldList<ChainInput>& fields);

    void update() override;

    /// Opens the pause screen when the "pause" button is under `pos` (screen pixels).
    void openPauseAt(engine::Vec2 pos);
    /// One step of the chain at `pos` (screen pixels).
    void stepOn(engine::Vec2 pos);
    /// Draws the segment between two pieces and appends it to the play state's segments.
    /// False (nothing drawn) when the segment template is missing: the caller
    /// then leaves the chain as it is, so segments and members stay paired.
    bool drawSegment(const engine::GameObject& first, const engine::GameObject& second);
    /// The segment's angle in degrees: 0 in a column, 90 in a row, ±45 diagonally.
    static float segmentAngle(const engine::GameObject& first, const engine::GameObject& second);

private:
    /// Presses, releases and the path of this frame's pointer samples, in order;
    /// leaves the frame's last point to the resting step of update().
    /// @returns true when a step on the way ended the drag (its chain is then
    /// resolved in the next frame, as after any step that ends it).
    bool followPath(const engine::Input& pointer);
    /// Steps on the points between `from` and `to` (screen pixels), at most
    /// kWalkStep apart, and on `to` itself when `stepOnEnd`; stops once the drag
    /// ends. @returns true when the drag has ended.
    bool walk(engine::Vec2 from, engine::Vec2 to, bool stepOnEnd);
    /// The object of the collider under the screen point `pos`, or nullptr.
    engine::GameObject* hitTest(engine::Vec2 pos) const;
    /// Runs the chain resolution; with an empty chain only length tests.
    void resolveChain();
    /// Takes the chain off the board without resolving it: segments gone,
    /// members unselected, nothing scored.
    void dropChain();
    void handleBackKey();

    /// The drag sound step has run in this frame (it runs once a frame).
    bool soundTakenThisFrame_ = false;
};

}  // namespace orchard::game
