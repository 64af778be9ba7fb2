#pragma once
// The play state's component: one instance in "play", no fields of its own.
// In its creation step it copies the chosen level's record into the play
// state (held by the session, game/session/GameSession.h), and in its start
// step it resets the per-level values. The chain operations called by the
// touch input on release live here too.

#include "engine/Component.h"
#include "engine/ObjectHandle.h"

namespace orchard::game {

class GameSession;
struct PlayState;

class LevelSetup : public engine::Component {
public:
    /// Creation step: level setup for the session's level, on an empty board.
    void awake() override;
    /// Start step: the per-level reset (countdown, score, chain, flags).
    void start() override;

    /// Copies the first record of play.levels whose level is `level` into the
    /// level fields of `play`; changes nothing when levels is null or no record
    /// matches.
    static void loadLevel(PlayState& play, int level);

    /// Resolves the released chain of `game`: thaws its frozen members (one
    /// `thawSound` copy each while sound is on) and marks the others for
    /// clearing with their points, when the chain counts; unmarks the members
    /// of chains of one or two; empties the chain.
    static void resolveReleasedChain(GameSession& game, const engine::ObjectHandle& thawSound);
    /// Destroys every segment of the chain of `play` and empties the list.
    static void clearSegments(PlayState& play);
};

}  // namespace orchard::game
