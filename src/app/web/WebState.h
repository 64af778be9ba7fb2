#pragma once
// The page's read-only view of the game for the browser test (see
// setStateQuery in frontend_web/WebFrontEnd.h): which scene runs, the play
// state's level, score and target, the stored coins and sound, the board's
// pieces with their places on the canvas, where a few named objects are, the
// fields that take text (their places, texts and focus), the toast showing
// and the newest one queued, the storage's state and the frame times. Nothing
// here changes the game.

#include <string>

namespace orchard::engine {
class Engine;
}

namespace orchard::web {
struct FrameTimes;
}

namespace orchard::app {

/// The view as one JSON object. Places are fractions of the canvas, origin
/// top-left, so that the page multiplies them by the canvas's size on screen.
std::string webStateJson(engine::Engine& engine, const web::FrameTimes& times);

}  // namespace orchard::app
