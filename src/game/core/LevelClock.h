#pragma once
// The clock of the level in play: holds input and countdown back for a start
// delay, then counts the level's time down and shrinks the time bar; when the
// time is used up it decides the level once, won (stars, the win paid and
// recorded, win screen) or lost (play halted, game-over screen, loss sound).
// Reaching the target early does not end the level. In the last seconds the
// bar takes its warning look and pulses, and the clock ticks once a second
// (with sound on). Once the time is up, touch input takes no more chains,
// and the decision waits for the points of pieces still being cleared.

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/ObjectHandle.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

namespace orchard::game {

struct PlayState;

class LevelClock : public engine::Component {
public:
    /// The time bar; its local x scale and x position shrink with the time left.
    engine::ObjectHandle timeBar;
    /// The game-over screen, hidden at start, shown when the level is lost.
    engine::ObjectHandle gameOverPanel;
    /// The win screen, kept hidden by the scene until the level is won.
    engine::ObjectHandle winPanel;
    /// The level's time limit in seconds, taken at start.
    float timeLimit = 0.0f;
    /// The loss sound has been played.
    bool lossSoundPlayed = false;
    /// Template of the loss sound object.
    engine::ObjectHandle lossSound;
    /// Start delay, seconds of game time.
    float startDelaySeconds = 2.7f;
    /// Marks where the bar's local x ends when the time runs out.
    engine::ObjectHandle timeBarEnd;
    /// The bar's local x minus the marker's local x, measured at start.
    float barTravel = 0.0f;
    /// Seconds left from which the last seconds are marked.
    float lastSeconds = 5.0f;
    /// The bar's look in the last seconds (empty: it keeps its own).
    engine::Sprite lastSecondsBar;
    /// Template of the tick sound, copied at each whole second of the last seconds.
    engine::ObjectHandle tickSound;

    static void describe(engine::FieldList<LevelClock>& fields);

    void start() override;
    void update() override;

    /// Waits `startDelaySeconds` seconds, then ends the start delay of the play state's flow.
    engine::Routine startDelay();
    /// One frame of the countdown and the bar while playing; once the
    /// countdown has fallen below 0 the time is up and it stops, and the level
    /// is decided (won or lost) in the first frame in which no piece marked
    /// for clearing is still to add its points.
    void countDown();

    /// Some piece on the board of `play` is marked for clearing and has not
    /// yet added its points.
    static bool piecesStillScoring(const PlayState& play);

private:
    /// Marks the last seconds on the bar as the countdown goes from
    /// `before` to `after` seconds left: the warning look, a pulse twice a
    /// second, and a tick at each whole second passed.
    void markLastSeconds(float before, float after);
};

}  // namespace orchard::game
