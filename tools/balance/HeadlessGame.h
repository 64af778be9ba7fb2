#pragma once
// One game of the balance report: a level of the default table, a seed and a
// strategy, played by the bot through the real play scene headless (the
// physics game, which the window replays).

#include <functional>
#include <memory>

#include "GameSetup.h"
#include "headless/HeadlessApp.h"
#include "launch/FramePacer.h"

namespace orchard::game {
class GameSession;
}

namespace orchard::balance {

/// Frame time of every game, as the front ends run it.
inline constexpr float kFrameTime = launch::kFrameTime;

/// A fresh session holding `level` of the default table, with the sound off,
/// as the level select leaves it before "play" loads. The same for every
/// front end, so that a replay in the window is the report's game.
std::shared_ptr<game::GameSession> sessionForLevel(int level);

/// The bound on a game's frames: the level's time limit, its start delay
/// and a margin; a game that runs past it was not decided.
int frameBoundFor(int level);

/// Runs `play` (the bot's game) on `app`, which has its first scene requested
/// and no frame run yet: a hook for what must watch the whole game.
using AroundGame = std::function<void(headless::HeadlessApp& app, const std::function<void()>& play)>;

/// Plays `setup` with a session of its own on a new headless app seeded with
/// setup.seed, inside `around` when given, keeping how long each chain took
/// with `timeChains`. Games on different threads do not meet.
GameRecord playHeadless(const GameSetup& setup, const AroundGame& around = {}, bool timeChains = false);

}  // namespace orchard::balance
