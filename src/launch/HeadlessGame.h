#pragma once
// The game without a window, set up as the window's is (see WindowGame.h):
// the headless front end with the game's components and the assets folder, a
// scratch data folder of the front end's own and the game's session.

#include <cstdint>
#include <memory>

#include "headless/HeadlessApp.h"
#include "launch/FramePacer.h"

namespace orchard::game {
class GameSession;
}

namespace orchard::launch {

/// Options for a headless game of `session` (none: a fresh one) seeded with
/// `seed`, at kFrameTime (FramePacer.h) a frame, as the window's fixed-time runs.
headless::HeadlessOptions headlessGame(std::shared_ptr<game::GameSession> session, std::uint32_t seed);

}  // namespace orchard::launch
