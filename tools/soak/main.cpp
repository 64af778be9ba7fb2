// orchard-soak: the whole game headless for a stretch of wall time, as a
// player who never stops: loading, welcome, into the level map's level, the
// bot plays it, "next" after a win, "restart" after a loss, and now and then
// the pause panel's "menu" back to the welcome screen and in again. One line
// per level played; the soak script samples the process's memory meanwhile.
//
//     orchard-soak SECONDS [DATA_FOLDER]
//
// The data folder (a new temporary one unless given) keeps the level list
// file and the preferences across the run, as a phone would.

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "Bot.h"
#include "engine/Engine.h"
#include "game/session/GameSession.h"
#include "GameDriver.h"
#include "HeadlessPlayer.h"

namespace {

using namespace orchard;
using Clock = std::chrono::steady_clock;

/// Loading waits 3.6 s and fades out for 0.5 s; a little more is allowed.
constexpr float kLoadingSeconds = 5.0f;
/// Every this many levels, the soak leaves through the pause panel's "menu".
constexpr int kMenuEvery = 5;

class SoakFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void require(bool condition, const std::string& what) {
    if (!condition) throw SoakFailure(what);
}

/// Taps `button` and waits until a scene load has happened and "play" is in.
void tapIntoPlay(autoplay::GameDriver& game, const std::string& button) {
    const int loads = game.app().engine().scenes().loadCount();
    require(game.tap(button), "no \"" + button + "\" to tap in " + game.scene());
    require(game.app().stepUntil([&] { return game.app().engine().scenes().loadCount() > loads; }, 5 * 60) &&
                game.waitForScene("play", 5.0f),
            "\"" + button + "\" did not lead into play");
}

void welcomeToPlay(autoplay::GameDriver& game) {
    require(game.waitForScene("welcome", kLoadingSeconds), "the welcome screen did not come");
    game.app().step();
    tapIntoPlay(game, "play");
}

int soak(double seconds, const std::filesystem::path& data) {
    autoplay::GameDriver game(data, 20261223);
    autoplay::HeadlessPlayer hand(game.app());
    welcomeToPlay(game);
    const Clock::time_point start = Clock::now();
    int rounds = 0;
    int played = 0;
    int won = 0;
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        const game::PlayState& play = game::session(game.app().engine()).play;
        const int level = play.level;
        const float limit = play.timeLimit;
        if (++rounds % kMenuEvery == 0) {
            require(game.app().stepUntil([&play] { return play.flow.started(); }, 10 * 60),
                    "the start delay did not end");
            require(game.tap("pause") && game.tap("menu"), "the pause panel's menu did not answer");
            welcomeToPlay(game);
            continue;
        }
        const auto strategy = autoplay::kStrategies[rounds % std::size(autoplay::kStrategies)];
        const autoplay::GameResult result =
            autoplay::playLevel(hand, strategy, static_cast<int>((limit + 30.0f) * 60.0f));
        require(result.decided, "level " + std::to_string(level) + " was not decided");
        ++played;
        won += result.won ? 1 : 0;
        std::cout << "level " << level << " " << autoplay::nameOf(strategy) << ": " << (result.won ? "won" : "lost")
                  << ", score " << result.score << " of " << result.targetScore << ", " << result.chains << " chains; "
                  << played << " played, " << won << " won, "
                  << static_cast<long>(std::chrono::duration<double>(Clock::now() - start).count()) << " s"
                  << std::endl;
        tapIntoPlay(game, result.won ? "next" : "restart");
        // The headless front end records every sound call for tests to read;
        // the soak measures the game, not that record.
        game.app().audio().clearCalls();
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    if (argc < 2 || argc > 3 ||
        std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), seconds).ec != std::errc() ||
        seconds <= 0) {
        std::cerr << "usage: orchard-soak SECONDS [DATA_FOLDER]\n";
        return 2;
    }
    const bool ownFolder = argc < 3;
    const std::filesystem::path data =
        ownFolder ? std::filesystem::temp_directory_path() / ("orchard-soak-" + std::to_string(::getpid()))
                  : std::filesystem::path(argv[2]);
    std::filesystem::create_directories(data);
    int status = EXIT_FAILURE;
    try {
        status = soak(seconds, data);
    } catch (const std::exception& error) {
        std::cerr << "orchard-soak: " << error.what() << "\n";
    }
    if (ownFolder) std::filesystem::remove_all(data);
    return status;
}
