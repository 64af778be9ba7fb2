// The frame in which a scene switch takes effect: the old scene's objects go,
// the new scene's file is read and its objects are made, their creation and
// start steps run and the first frame of the new scene is stepped. Measured
// both ways between the welcome screen and a level, the switch a player makes
// most.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/levels/DefaultLevels.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"
#include "launch/HeadlessGame.h"
#include "platform/Log.h"

namespace {

using namespace orchard;

std::unique_ptr<headless::HeadlessApp> appAtLevel20() {
    platform::setLogToStderr(false);
    auto session = std::make_shared<game::GameSession>();
    session->play.levels = std::make_shared<game::LevelList>(game::buildDefaultLevels());
    session->play.level = 20;
    return std::make_unique<headless::HeadlessApp>(launch::headlessGame(session, 1));
}

/// Switches `app` to `scene` and steps the one frame in which the switch takes effect.
void switchTo(headless::HeadlessApp& app, const std::string& scene) {
    app.engine().scenes().load(scene);
    app.step();
}

/// A player leaves the welcome screen through its play button, which plays and
/// then removes the screen's click object; the benchmark switches scenes
/// directly, so it removes the clicks itself to keep every iteration alike.
void removeSurvivingClicks(headless::HeadlessApp& app) {
    for (engine::GameObject* object : app.world().objects())
        if (object->name() == "soundb" && object->survivesSceneLoads()) app.world().destroy(*object);
    app.step();
}

void switchBetween(benchmark::State& state, const std::string& from, const std::string& to) {
    auto app = appAtLevel20();
    for (auto _ : state) {
        state.PauseTiming();
        switchTo(*app, from);
        removeSurvivingClicks(*app);
        state.ResumeTiming();
        switchTo(*app, to);
    }
    state.counters["objects"] = static_cast<double>(app->world().objects().size());
}

void welcomeToPlay(benchmark::State& state) { switchBetween(state, "welcome", "play"); }
void playToWelcome(benchmark::State& state) { switchBetween(state, "play", "welcome"); }

BENCHMARK(welcomeToPlay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(playToWelcome)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
