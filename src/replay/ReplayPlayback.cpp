/*
 * Converts between screen pixels and the fixed replay view, and drives an engine through a
 * recording. The events of a frame go in as input before the front end's callback runs that frame;
 * after the file's last frame, further frames run until the snapshots stop changing.
 */
#include "replay/ReplayPlayback.h"

#include <fstream>
#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "replay/GameState.h"

namespace orchard::replay {

// On a 1080 x 1920 screen the point (540, 1440) becomes (270, 240): both axes halve, and y is
// first turned to count from the top. The screen size must not be zero.
ViewPoint toView(const engine::Camera& camera, engine::Vec2 screen) {
    const auto width = static_cast<float>(camera.screenWidth());
    const auto height = static_cast<float>(camera.screenHeight());
    return {screen.x * (kReplayViewWidth / width), (height - screen.y) * (kReplayViewHeight / height)};
}

engine::Vec2 fromView(const engine::Camera& camera, ViewPoint view) {
    const auto width = static_cast<float>(camera.screenWidth());
    const auto height = static_cast<float>(camera.screenHeight());
    return {view.x * (width / kReplayViewWidth), height - view.y * (height / kReplayViewHeight)};
}

namespace {

void feed(engine::Engine& engine, const ReplayEvent& event) {
    engine::Input& input = engine.input();
    // Worked out from the camera at each event, so a changed screen size is followed. Key and text
    // events ignore it.
    const engine::Vec2 at = fromView(engine.camera(), {event.x, event.y});
    switch (event.kind) {
    case ReplayEvent::Kind::Down:
        input.feedPointerDown(at);
        break;
    case ReplayEvent::Kind::Move:
        input.feedPointerMove(at);
        break;
    case ReplayEvent::Kind::Up:
        input.feedPointerUp(at);
        break;
    case ReplayEvent::Kind::Key:
        if (event.text == "back")
            input.feedBackKey();
        else
            input.feedText("\b");
        break;
    case ReplayEvent::Kind::Text:
        input.feedText(event.text);
        break;
    }
}

}  // namespace

std::string playReplay(const Replay& replay, engine::Engine& engine, const std::function<bool()>& runFrame) {
    auto next = replay.events.begin();
    for (long frame = 1; frame <= replay.lastFrame(); ++frame) {
        for (; next != replay.events.end() && next->frame == frame; ++next) feed(engine, *next);
        // A stopped front end runs no more frames, so settling is skipped.
        if (!runFrame()) return gameStateJson(engine);
    }
    return settle(engine, runFrame);
}

std::string settle(engine::Engine& engine, const std::function<bool()>& runFrame) {
    std::string state = gameStateJson(engine);
    int still = 0;
    for (int frame = 0; frame < kMostSettlingFrames && still < kSettledFrames; ++frame) {
        if (!runFrame()) break;
        std::string now = gameStateJson(engine);
        // One changed or restless frame starts the count again; 30 still ones in a row are half a
        // second.
        still = now == state && gameAtRest(engine) ? still + 1 : 0;
        state = std::move(now);
    }
    return state;
}

void writeStateFile(const std::filesystem::path& file, const std::string& stateJson) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << stateJson << "\n";
    // Closing flushes the buffer, so a failed write shows in the test below.
    out.close();
    if (!out) throw std::runtime_error("cannot write the state file " + file.string());
}

}  // namespace orchard::replay
