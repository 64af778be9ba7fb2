// The SDL2 front end: how long the app takes from process start to its first
// presented frame, the CPU time of one rendered frame of a board-sized scene
// (about 70 sprites and a few text widgets), of the same frame when nothing in
// it changed (not drawn again), and that of one frame of the real play scene
// with a full, settled board. Needs a display: run it under
// `xvfb-run -a` on a machine without one.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/World.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "game/session/GameSession.h"
#include "launch/LevelStart.h"
#include "launch/ScratchDataFolder.h"
#include "launch/WindowGame.h"
#include "platform/Log.h"

extern char** environ;

namespace {

using namespace orchard;

// Wall time of `orchard --frames 1`: start-up, the first frame of the first
// scene ("loading") presented, and a short shutdown. The sound device opens
// only once the first frame is on screen, so its probing is not counted.
void startToFirstFrame(benchmark::State& state) {
    const launch::ScratchDataFolder data("orchard-bench");
    const std::string binary = ORCHARD_APP_BINARY;
    const std::string dataDir = data.path().string();
    std::vector<const char*> argv{binary.c_str(), "--frames", "1", "--data-dir", dataDir.c_str(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        pid_t child = 0;
        if (posix_spawn(&child, binary.c_str(), &quiet, nullptr, const_cast<char* const*>(argv.data()), environ) != 0) {
            state.SkipWithError("cannot start the orchard binary");
            break;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("orchard --frames 1 failed (no display?)");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    posix_spawn_file_actions_destroy(&quiet);
}
// One start a repetition, so that the median is that of single starts.
BENCHMARK(startToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void buildBoard(engine::World& world) {
    const char* sprites[] = {"fruit_1", "fruit_2", "fruit_3"};
    for (int column = 0; column < 7; ++column)
        for (int row = 0; row < 9; ++row) {
            engine::GameObject& piece = world.createObject("fruit");
            piece.setLocalPosition(
                {-2.04f + 0.68f * static_cast<float>(column), -3.5f + 0.68f * static_cast<float>(row), 0});
            piece.setLocalScale({0.6f, 0.6f, 1});
            auto& sprite = piece.addComponent<engine::SpriteRenderer>();
            sprite.sprite.name = sprites[(column + row) % 3];
            sprite.color = {0.5f + 0.07f * static_cast<float>(column), 0.9f, 0.4f + 0.06f * static_cast<float>(row), 1};
        }
    for (int i = 0; i < 7; ++i) {
        engine::GameObject& decoration = world.createObject("digit");
        decoration.setLocalPosition({-2.4f + 0.8f * static_cast<float>(i), 3.6f, 0});
        decoration.addComponent<engine::SpriteRenderer>().sprite.name = "button_play";
    }
}

// Runs `measure` on a front end of its own, with the app's components, on a
// scratch data folder; a failure to set up skips the benchmark with its reason.
void withFrontEnd(benchmark::State& state,
                  const std::function<void(sdl::SdlFrontEnd&, const std::filesystem::path& data)>& measure) {
    platform::setLogToStderr(false);
    try {
        launch::WindowGame game;
        measure(game.frontEnd(), game.dataFolder());
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// One frame of a board: 70 sprites and four text widgets, one of them a score
// that changes every frame (so the text cache renders a new line each time).
void oneRenderedFrame(benchmark::State& state) {
    withFrontEnd(state, [&state](sdl::SdlFrontEnd& frontEnd, const std::filesystem::path&) {
        engine::World& world = frontEnd.engine().world();
        buildBoard(world);
        engine::ui::Text* score = nullptr;
        const char* labels[] = {"Score", "Target 1200", "Level 7", "0"};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& label = world.createObject("label");
            label.setLocalPosition({0, 4.6f - 0.5f * static_cast<float>(i), 0});
            auto& text = label.addComponent<engine::ui::Text>();
            text.text = labels[i];
            text.lineHeight = 0.4f;
            score = &text;
        }
        frontEnd.frame(1.0f / 60);  // rasterises every texture once
        int points = 0;
        for (auto _ : state) {
            score->text = std::to_string(points += 10);
            frontEnd.frame(1.0f / 60);
        }
        state.counters["sprites"] = 70;
        state.counters["texts"] = 4;
    });
}
BENCHMARK(oneRenderedFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same board with nothing changing: the picture on screen is kept, so a
// frame costs the engine's work and the comparison, not the drawing.
void oneUnchangedFrame(benchmark::State& state) {
    withFrontEnd(state, [&state](sdl::SdlFrontEnd& frontEnd, const std::filesystem::path&) {
        buildBoard(frontEnd.engine().world());
        frontEnd.frame(1.0f / 60);
        for (auto _ : state) frontEnd.frame(1.0f / 60);
        state.counters["sprites"] = 70;
    });
}
BENCHMARK(oneUnchangedFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame of "play" as the player sees it most: level 20 (frozen and power
// pieces on the board) past its start delay, 63 pieces at rest, the HUD and the
// countdown running, nothing touched. Its time limit is stretched so that the
// level never ends while measured.
void onePlayFrame(benchmark::State& state) {
    withFrontEnd(state, [&state](sdl::SdlFrontEnd& frontEnd, const std::filesystem::path& data) {
        constexpr int kLevel = 20;
        const launch::ChosenLevel chosen = launch::chooseLevel(data, kLevel);
        (*chosen.maps)[kLevel - 1]->timeLimit = 1.0e9f;
        launch::handToPlayState(game::session(frontEnd.engine()), chosen, frontEnd.engine().preferences());
        frontEnd.engine().scenes().load(launch::kPlayScene);
        for (int frame = 0; frame < 360; ++frame) frontEnd.frame(1.0f / 60);  // start delay, landing, rest
        if (!game::session(frontEnd.engine()).play.flow.started())
            throw std::runtime_error("the start delay did not end");
        for (auto _ : state) frontEnd.frame(1.0f / 60);
        state.counters["objects"] = static_cast<double>(frontEnd.engine().world().objects().size());
        state.counters["pieces"] = static_cast<double>(game::session(frontEnd.engine()).play.pieces.size());
    });
}
BENCHMARK(onePlayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
