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

#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"
#include "launch/HeadlessGame.h"
#include "launch/SceneNames.h"
#include "launch/SessionSettings.h"
#include "platform/AssetsFolder.h"
#include "platform/Log.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayback.h"
#include "replay/ReplayStart.h"

namespace {

/// Five seconds of game time: the start delay and a few chains.
constexpr int kFrames = 300;

const std::vector<std::string>& scenes() {
    static const std::vector<std::string> names = orchard::launch::sceneNames(orchard::platform::assetsFolder());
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
    replay::Replay replay;
    try {
        replay = replay::readReplay(in, "fuzz.replay");
    } catch (const replay::ReplayFileError&) {
        return 0;
    }
    try {
        replay::checkFirstScene(replay.header, scenes(), "fuzz.replay");
    } catch (const replay::ReplayFileError&) {
        return 0;
    }
    const auto gameSession = std::make_shared<game::GameSession>();
    launch::switchAdsOff(*gameSession);
    headless::HeadlessApp player(launch::headlessGame(gameSession, replay.header.seed));
    replay::writeStartData(replay.header, player.engine());
    replay::startRecordedScene(replay.header, player.engine());
    int framesLeft = kFrames;
    replay::playReplay(replay, player.engine(), [&] {
        if (framesLeft-- <= 0) return false;
        player.step();
        return !player.engine().quitRequested();
    });
    return 0;
}
