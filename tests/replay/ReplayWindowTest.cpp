// A game recorded through the real window and its SDL events, played again
// without a window and in the window: the same final state every time.

#include "../app/BackgroundOrchard.h"
#include "../app/OrchardProcess.h"
#include "../platform/TempFolder.h"
#include "Bot.h"
#include "engine/Engine.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "game/session/GameSession.h"
#include "launch/SessionSettings.h"
#include "launch/WindowGame.h"
#include "replay/GameState.h"
#include "replay/ReplayPlayback.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayStart.h"
#include "SdlPlayer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <thread>

#include <memory>
#include <string>

namespace orchard::replay {
namespace {

using platform::test::readFile;

/// The start delay (2.7 s) and a few of the bot's chains.
constexpr int kRecordedFrames = 400;
// The live window is stepped by the replay's own frame length, so recorded frame numbers stand for
// the same game time in playback.
constexpr float kFrameTime = 1.0f / replay::kReplayFps;

// Plays the replay in a new app process and returns the text of its state file. An empty mode
// means the window; the environment argument decides whether a display is available.
std::string stateOf(const std::filesystem::path& replay, const std::filesystem::path& state, const char* mode,
                    const char* environment) {
    const app::test::Outcome run = app::test::runOrchard(
        environment, ORCHARD_APP_BINARY,
        std::string(mode) + " --replay '" + replay.string() + "' --state '" + state.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    return readFile(state);
}

// The bot plays in a window inside this process; the recording is then replayed by two separate
// app processes, and both states are compared with the one taken here.
TEST(RecordedInTheWindow, ReplaysToTheSameStateHeadlessAndInTheWindow) {
    platform::test::TempFolder folder;
    const std::filesystem::path replay = folder.path() / "window.replay";
    std::filesystem::create_directories(folder.path() / "data");
    std::string recordedState;
    {
        // This scope ends the window game before the app processes start.
        launch::WindowGameOptions setup;
        setup.seed = 11;
        setup.dataFolder = folder.path() / "data";
        setup.session = std::make_shared<game::GameSession>();
        // Done before the window is built, which receives the same session through setup.
        launch::switchAdsOff(*setup.session);
        launch::WindowGame window(setup);
        sdl::SdlFrontEnd& frontEnd = window.frontEnd();
        // One header serves both the scene started here and the recorder, so the file describes
        // the start that was really played.
        const replay::ReplayHeader header = replay::recordedStart(setup.dataFolder, setup.seed, "play", 2);
        replay::startRecordedScene(header, frontEnd.engine());
        {
            // The recorder lives only in this inner scope, so it is gone before settle() steps
            // further frames that are not part of the recording.
            const replay::ReplayRecorder recorder(frontEnd.engine(), replay, header);
            // The bot's drags as mouse events in SDL's queue, through the event translation.
            autoplay::SdlPlayer player(frontEnd, window.windowHeight(), kFrameTime);
            autoplay::playLevel(player, autoplay::Strategy::Greedy, kRecordedFrames);
        }
        // settle() gets the window's frame step as a callback, so it can run the live game on to
        // the state being compared.
        recordedState = replay::settle(frontEnd.engine(), [&frontEnd] { return frontEnd.frame(kFrameTime); });
    }
    const std::string replayText = readFile(replay);
    // Shows that the mouse presses reached the recorder; an empty recording could otherwise replay
    // to a matching state.
    EXPECT_NE(replayText.find(" down "), std::string::npos) << replayText;
    EXPECT_EQ(recordedState.find("\"score\":0,"), std::string::npos) << "the bot scored: " << recordedState;

    // The state file ends with a line break that the string from settle() lacks.
    EXPECT_EQ(stateOf(replay, folder.path() / "headless.json", "--headless", app::test::kNoDisplay),
              recordedState + "\n");
    EXPECT_EQ(stateOf(replay, folder.path() / "window.json", "", ""), recordedState + "\n");
}

// Here the app records itself: one run writes both the replay and the state, and a headless run of
// that replay must give the same file.
TEST(RecordedInTheWindow, TheAppsOwnRecordingReplaysToItsState) {
    platform::test::TempFolder folder;
    const std::filesystem::path replay = folder.path() / "app.replay";
    const std::filesystem::path state = folder.path() / "recorded.json";
    const app::test::Outcome run = app::test::runOrchard("", ORCHARD_APP_BINARY,
                                                         "--data-dir '" + (folder.path() / "data").string() +
                                                             "' --level 4 --seed 9 --frames 200 --record '" +
                                                             replay.string() + "' --state '" + state.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string replayText = readFile(replay);
    // The line breaks on both sides make this match a whole line, so a level 40 would not pass.
    EXPECT_NE(replayText.find("\nlevel 4\n"), std::string::npos) << replayText;
    // The end mark carries the frame count given by --frames.
    EXPECT_NE(replayText.find("\n200 end\n"), std::string::npos) << replayText;
    // Both texts come from state files, so no line break is added here.
    EXPECT_EQ(stateOf(replay, folder.path() / "headless.json", "--headless", app::test::kNoDisplay), readFile(state));
}

// The order matters: wait for the data folder, wait for the end message, check that the process
// still runs, and only then send the signal and look for leftovers.
TEST(ReplayInTheWindow, StaysOnItsLastFrameUntilClosedAndAStopRemovesItsDataFolder) {
    platform::test::TempFolder folder;
    const std::filesystem::path scratch = folder.path() / "tmp";
    std::filesystem::create_directory(scratch);
    const std::filesystem::path replay = folder.path() / "short.replay";
    platform::test::writeFile(replay, "orchard-replay 1\nscene play\n20 end\n");
    const std::filesystem::path output = folder.path() / "output.txt";
    // Output and errors go to a file that the test can read while the app is still running.
    const pid_t orchard =
        app::test::startOrchard("TMPDIR='" + scratch.string() + "'", ORCHARD_APP_BINARY,
                                "--verbose --replay '" + replay.string() + "' >'" + output.string() + "' 2>&1");
    const std::filesystem::path data = app::test::waitForEntry(scratch, std::chrono::seconds(20));
    ASSERT_FALSE(data.empty()) << "the replay made no data folder";
    EXPECT_EQ(std::filesystem::status(data).permissions(), std::filesystem::perms::owner_all);
    const std::string ended = "replay: ended; its last frame stays until the window is closed";
    // Polls at most 3000 times with 10 ms between reads, so about 30 seconds, and stops as soon as
    // the message appears.
    for (int wait = 0; wait < 3000 && readFile(output).find(ended) == std::string::npos; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(readFile(output).find(ended), std::string::npos) << readFile(output);
    // Gives a window that wrongly closes after its last frame the time to do so.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // With WNOHANG, 0 means the child has not exited. Had it ended, this call would return its
    // pid.
    EXPECT_EQ(::waitpid(orchard, nullptr, WNOHANG), 0) << "the window closed by itself: " << readFile(output);
    ::kill(orchard, SIGTERM);
    // 143 is 128 plus SIGTERM's 15.
    EXPECT_EQ(app::test::waitForExit(orchard), 143) << readFile(output);
    EXPECT_FALSE(std::filesystem::exists(data)) << "left behind: " << data;
}

}  // namespace
}  // namespace orchard::replay
