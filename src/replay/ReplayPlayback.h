#pragma once
// Plays a replay on an engine, the same way on every front end: before each
// frame the events recorded for it, then, once the file is done, frames until
// the game has settled.

#include <functional>
#include <string>

#include "engine/Math.h"
#include "replay/ReplayFile.h"

namespace orchard::engine {
class Camera;
class Engine;
}  // namespace orchard::engine

namespace orchard::replay {

/// A point of the 540 x 960 replay view, x from the left, y from the top.
struct ViewPoint {
    float x = 0.0f;
    float y = 0.0f;
};

/// The engine's screen pixels (origin bottom left, the camera's screen size)
/// as replay view pixels, and back.
ViewPoint toView(const engine::Camera& camera, engine::Vec2 screen);
engine::Vec2 fromView(const engine::Camera& camera, ViewPoint view);

/// Frames a settled game stays unchanged and at rest before a replay ends.
inline constexpr int kSettledFrames = 30;
/// The most frames a replay runs past its file waiting to settle (ten minutes).
inline constexpr int kMostSettlingFrames = 10 * 60 * kReplayFps;

/// Plays `replay` on `engine`, whose first scene has been requested:
/// `runFrame` runs one frame of 1/kReplayFps s on the front end and returns
/// false once the front end has stopped (a closed window). After the last
/// frame of the file, frames run until the state and the board have held
/// still for kSettledFrames (at most kMostSettlingFrames).
/// @returns the final state, as gameStateJson.
std::string playReplay(const Replay& replay, engine::Engine& engine, const std::function<bool()>& runFrame);

/// Runs `runFrame` until the state and the board have held still for
/// kSettledFrames (at most kMostSettlingFrames frames, or until it returns false).
/// @returns the final state, as gameStateJson.
std::string settle(engine::Engine& engine, const std::function<bool()>& runFrame);

/// Writes `stateJson` and a newline to `file`. @throws std::runtime_error naming the file.
void writeStateFile(const std::filesystem::path& file, const std::string& stateJson);

}  // namespace orchard::replay
