// A replay the reader takes, played through the headless app as
// `orchard --headless --replay` plays it (start data, first scene, events
// fed frame by frame), for at most kFrames frames: it must neither throw,
// crash nor trip a sanitizer, whatever scene, positions, keys, text and start
// data it holds.

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "app/AppSettings.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayback.h"
#include "app/ReplayStart.h"
#include "app/RunApp.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"
#include "platform/Log.h"

namespace {

/// Five seconds of game time: the start delay and a few chains.
constexpr int kFrames = 300;

const std::vector<std::string>& scenes() {
    static const std::vector<std::string> names = orchard::app::sceneNames(orchard::headless::repositoryAssets());
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orchard::platform::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orchard;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    app::Replay replay;
    try {
        replay = app::readReplay(in, "fuzz.replay");
    } catch (const app::ReplayFileError&) {
        return 0;
    }
    try {
        app::checkFirstScene(replay.header, scenes(), "fuzz.replay");
    } catch (const app::ReplayFileError&) {
        return 0;
    }
    const auto gameSession = std::make_shared<game::GameSession>();
    app::switchAdsOff(*gameSession);
    headless::HeadlessOptions setup;
    setup.seed = replay.header.seed;
    setup.frameTime = 1.0f / app::kReplayFps;
    setup.registerComponents = app::registerAppComponents;
    setup.game = gameSession;
    headless::HeadlessApp player(std::move(setup));
    app::writeStartData(replay.header, player.engine());
    app::startRecordedScene(replay.header, player.engine());
    int framesLeft = kFrames;
    app::playReplay(replay, player.engine(), [&] {
        if (framesLeft-- <= 0) return false;
        player.step();
        return !player.engine().quitRequested();
    });
    return 0;
}
