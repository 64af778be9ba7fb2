// Recorded games through the real programs: the bot's game of the balance
// report written as a replay, then played by `orchard --headless --replay`.

#include "replay/ReplayFile.h"

#include "../app/BackgroundOrchard.h"
#include "../app/OrchardProcess.h"
#include "../platform/TempFolder.h"

#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace orchard::replay {
namespace {

using platform::test::readFile;

// The suite has the bot play once, and its tests replay the recording in the app. SetUpTestSuite()
// writes the replay file and parses the bot's printed figures into static fields, since each test
// gets a fresh fixture object. The tests then compare those figures with the state that
// replayHeadless() reads back, for the file as written and for a thinned copy. The plain tests
// after the fixture write small replay files by hand and check exit status, output and clean-up.
class BotReplay : public ::testing::Test {
protected:
    /// The bot's game of level 3 with seed 7, greedy: its record line's fields.
    static void SetUpTestSuite() {
        // Has to come first: file() goes through folder_, and the command below already needs it.
        folder_ = new platform::test::TempFolder;
        const app::test::Outcome bot =
            app::test::runOrchard("", ORCHARD_BALANCE_BINARY, "--replay 3 7 greedy --record '" + file().string() + "'");
        ASSERT_EQ(bot.status, 0) << bot.output;
        // The record line among the log's: "LEVEL SEED STRATEGY DECIDED WON STARS SCORE ...".
        const std::size_t start = bot.output.find("3 7 greedy ");
        // Without a match, start is npos and the substr() below would throw out_of_range instead
        // of showing the output.
        ASSERT_NE(start, std::string::npos) << bot.output;
        // Reading starts at the match, so the first two numbers are level 3 and seed 7. The
        // strategy word is read only to step over it, and whatever follows the score is left
        // unread.
        std::istringstream line(bot.output.substr(start));
        std::string strategy;
        line >> level_ >> seed_ >> strategy >> decided_ >> won_ >> stars_ >> score_;
    }
    static void TearDownTestSuite() {
        delete folder_;
        // Back to null, so a repeated run of the suite starts as the first one did.
        folder_ = nullptr;
    }
    // Valid only between SetUpTestSuite() and TearDownTestSuite(), as folder_ is null outside
    // them.
    static std::filesystem::path file() { return folder_->path() / "bot.replay"; }

    // Runs the app on the replay and parses the state file it leaves. Callers pass a different
    // name for each run, so two states in one comparison never share a file.
    static nlohmann::json replayHeadless(const std::filesystem::path& replay, const std::string& name) {
        const std::filesystem::path state = folder_->path() / name;
        const app::test::Outcome run =
            app::test::runOrchard(app::test::kNoDisplay, ORCHARD_APP_BINARY,
                                  "--headless --replay '" + replay.string() + "' --state '" + state.string() + "'");
        // EXPECT, because ASSERT cannot be used in a function that returns a value. After a failed
        // run the parse may still throw, which fails the test too.
        EXPECT_EQ(run.status, 0) << run.output;
        return nlohmann::json::parse(readFile(state));
    }

    static platform::test::TempFolder* folder_;
    static int level_, seed_, decided_, won_, stars_, score_;
};

platform::test::TempFolder* BotReplay::folder_ = nullptr;
int BotReplay::level_ = 0, BotReplay::seed_ = 0, BotReplay::decided_ = 0, BotReplay::won_ = 0, BotReplay::stars_ = 0,
    BotReplay::score_ = 0;

TEST_F(BotReplay, ScoresWhatTheBotScoredAndTheSameEveryTime) {
    // An undecided game has no final win or stars to compare, so the test ends here.
    ASSERT_EQ(decided_, 1);
    const nlohmann::json first = replayHeadless(file(), "first.json");
    EXPECT_EQ(first["scene"], "play");
    EXPECT_EQ(first["level"], 3);
    EXPECT_EQ(first["score"], score_);
    // Stars count only for a win: a won game with 2 stars expects 2, a lost one expects 0.
    EXPECT_EQ(first["stars"], won_ == 1 ? stars_ : 0);
    EXPECT_EQ(first["won"], won_ == 1);
    EXPECT_EQ(first["coins"], won_ == 1 ? score_ : 0) << "a win pays its score";
    // Keeps the score comparison from passing on two zeros.
    EXPECT_GT(score_, 0);
    // Compares the whole state, not just the fields picked out above.
    EXPECT_EQ(replayHeadless(file(), "second.json"), first);
}

TEST_F(BotReplay, FewerMovesAlongStraightLegsGiveTheSameGame) {
    // The header read here is kept; only the events are replaced before the replay is written
    // again.
    replay::Replay replay = replay::readReplayFile(file());
    // Drops every other move that lies on a straight line between its
    // neighbours (within a pixel): the finger then jumps two cells a frame.
    std::vector<replay::ReplayEvent> thinned;
    int dropped = 0;
    // True when the event before was kept. It stops two neighbouring moves from both being
    // dropped, which would leave gaps of more than two steps.
    bool dropNext = true;
    for (std::size_t i = 0; i < replay.events.size(); ++i) {
        const replay::ReplayEvent& event = replay.events[i];
        // The first event is never inside, so thinned has an entry by the time back() is called. A
        // move followed by another kind of event is kept, so a drag still ends where it did.
        const bool inside = i > 0 && i + 1 < replay.events.size() && event.kind == replay::ReplayEvent::Kind::Move &&
                            replay.events[i + 1].kind == replay::ReplayEvent::Kind::Move;
        if (inside) {
            const replay::ReplayEvent& before = thinned.back();
            const replay::ReplayEvent& after = replay.events[i + 1];
            // Equal steps on both axes mean a straight leg at even speed. With x at 100, 150, 200
            // the steps are 50 and 50, so the middle move may go; with 100, 150, 202 they differ
            // by 2 and it stays.
            const bool straight = std::fabs((event.x - before.x) - (after.x - event.x)) < 1.0f &&
                                  std::fabs((event.y - before.y) - (after.y - event.y)) < 1.0f;
            if (straight && dropNext) {
                ++dropped;
                dropNext = false;
                // Skips the reset below, so the next event is kept whatever its position.
                continue;
            }
        }
        dropNext = true;
        thinned.push_back(event);
    }
    // With hardly any moves dropped, the comparison below would show nothing.
    ASSERT_GT(dropped, 10) << "the bot's game should have straight legs to thin";
    replay.events = thinned;
    const std::filesystem::path thin = folder_->path() / "thin.replay";
    {
        // The inner scope closes the stream, so the file is complete before the app reads it.
        std::ofstream out(thin);
        replay::writeReplay(out, replay);
    }
    EXPECT_EQ(replayHeadless(thin, "thin.json"), replayHeadless(file(), "full.json")) << dropped << " moves fewer";
}

TEST(Replay, ABrokenFileIsAWrongCommandLineNamingItsLine) {
    struct Case {
        const char* text;
        // Text that the program's output has to contain.
        const char* says;
    };
    for (const Case& c :
         {Case{"orchard-replay 1\nscene ../../secret\n", "broken.replay, line 2"},
          // Only a name to the reader: the game's scenes are checked before it starts.
          Case{"orchard-replay 1\nscene nosuch\n", "starts in the scene nosuch, which the game does not have"}}) {
        platform::test::TempFolder folder;
        const std::filesystem::path file = folder.path() / "broken.replay";
        platform::test::writeFile(file, c.text);
        // Both modes run without a display, so the windowed one too has to report the file rather
        // than the lack of a screen.
        for (const char* mode : {"--headless ", ""}) {
            const app::test::Outcome run = app::test::runOrchard(
                app::test::kNoDisplay, ORCHARD_APP_BINARY, mode + std::string("--replay '") + file.string() + "'");
            EXPECT_EQ(run.status, 2) << mode << run.output;
            EXPECT_NE(run.output.find(c.says), std::string::npos) << mode << run.output;
        }
    }
}

TEST(Replay, AHeadlessReplayStoppedByASignalRemovesItsDataFolder) {
    // The expected status is 128 plus the signal number: SIGTERM is 15, giving 143, and SIGINT is
    // 2, giving 130.
    for (const auto& [signal, status] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
        platform::test::TempFolder folder;
        // An empty folder used as TMPDIR, so the first entry to appear in it is the app's data
        // folder.
        const std::filesystem::path scratch = folder.path() / "tmp";
        std::filesystem::create_directory(scratch);
        const std::filesystem::path file = folder.path() / "day.replay";
        // A day of game time: hours to run without the signal.
        platform::test::writeFile(file, "orchard-replay 1\nscene play\n5184000 end\n");
        const pid_t orchard =
            app::test::startOrchard(std::string(app::test::kNoDisplay) + " TMPDIR='" + scratch.string() + "'",
                                    ORCHARD_APP_BINARY, "--headless --replay '" + file.string() + "' >/dev/null 2>&1");
        // The signal must wait until the folder exists, or its removal would not be tested.
        const std::filesystem::path data = app::test::waitForEntry(scratch, std::chrono::seconds(20));
        ASSERT_FALSE(data.empty()) << "the replay made no data folder";
        // Full access for the owner and none for group or others.
        EXPECT_EQ(std::filesystem::status(data).permissions(), std::filesystem::perms::owner_all);
        ::kill(orchard, signal);
        // Waiting for the exit comes before the folder check, as the process may still be removing
        // it until then.
        EXPECT_EQ(app::test::waitForExit(orchard), status) << "signal " << signal;
        EXPECT_FALSE(std::filesystem::exists(data)) << "left behind: " << data;
    }
}

TEST(Replay, ALongHeadlessReplayShowsOneProgressLineOnATerminalOnly) {
    platform::test::TempFolder folder;
    const std::filesystem::path minute = folder.path() / "minute.replay";
    platform::test::writeFile(minute, "orchard-replay 1\nscene play\n3600 end\n");
    const std::string shown = app::test::runOnTerminal(app::test::kNoDisplay, ORCHARD_APP_BINARY,
                                                       "--headless --replay '" + minute.string() + "'");
    // The carriage return goes back to the start of the line and the escape sequence erases what
    // is left of the old text. 3600 frames at 60 a second make the 0:01:00.
    const std::string last = "\rreplay: 0:01:00 of 0:01:00 game time (100 %)\x1b[K\r\n";
    EXPECT_NE(shown.find(last), std::string::npos) << shown;
    // The first line break in the output has to be the one that ends this text, hence its position
    // plus its length minus 2. A break after an earlier progress update would be found sooner and
    // fail.
    EXPECT_EQ(shown.find("\r\n"), shown.find(last) + last.size() - 2) << "one line, rewritten in place: " << shown;
    EXPECT_NE(shown.find("\"scene\":\"play\""), std::string::npos) << "the state follows it: " << shown;

    const std::string piped = app::test::runOrchard(app::test::kNoDisplay, ORCHARD_APP_BINARY,
                                                    "--headless --replay '" + minute.string() + "'")
                                  .output;
    EXPECT_EQ(piped.find("replay:"), std::string::npos) << "not on a terminal: " << piped;
    const std::filesystem::path seconds = folder.path() / "seconds.replay";
    // 300 frames are five seconds of game time, too short for a progress line even on a terminal.
    platform::test::writeFile(seconds, "orchard-replay 1\nscene play\n300 end\n");
    const std::string quiet = app::test::runOnTerminal(app::test::kNoDisplay, ORCHARD_APP_BINARY,
                                                       "--headless --replay '" + seconds.string() + "'");
    EXPECT_EQ(quiet.find("replay:"), std::string::npos) << "five seconds of game time: " << quiet;
}

}  // namespace
}  // namespace orchard::replay
