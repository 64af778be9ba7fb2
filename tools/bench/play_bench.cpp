// One headless frame of the real play scene with a full, settled board: the
// game's components, 63 resting bodies in their columns, the HUD and the
// hidden panels. Nothing is touched, so it is the frame the game runs most.

#include <benchmark/benchmark.h>

#include <memory>

#include "game/levels/DefaultLevels.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"
#include "launch/HeadlessGame.h"
#include "platform/Log.h"

namespace {

using namespace orchard;

/// Level 20 of the default table, with frozen and power pieces on its board,
/// and a time limit long enough that it never ends while measured.
std::shared_ptr<game::GameSession> chooseLevel() {
    auto levels = std::make_shared<game::LevelList>(game::buildDefaultLevels());
    constexpr int kLevel = 20;
    (*levels)[kLevel - 1]->timeLimit = 1.0e9f;
    auto session = std::make_shared<game::GameSession>();
    session->play.levels = levels;
    session->play.level = kLevel;
    return session;
}

void playFrameWithSettledBoard(benchmark::State& state) {
    platform::setLogToStderr(false);
    headless::HeadlessOptions options = launch::headlessGame(chooseLevel(), 1);
    options.firstScene = "play";
    headless::HeadlessApp app(std::move(options));
    app.stepSeconds(6.0f);  // the start delay, and the board comes to rest
    state.counters["objects"] = static_cast<double>(app.world().objects().size());
    state.counters["bodies"] = static_cast<double>(app.engine().physics().bodyCount());
    state.counters["pieces"] = static_cast<double>(game::session(app.engine()).play.pieces.size());
    for (auto _ : state) app.step();
}
BENCHMARK(playFrameWithSettledBoard)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
