// play_screenshot: the picture of a level in the middle of a chain, for the
// README. Runs the real SDL front end on a fresh data folder, starts a level
// with frozen and power pieces (17 unless given), waits for the start delay
// and for the board to come to rest, then drags the mouse along a chain of
// one kind found from the pieces' fields and saves the frame while the button
// is still down, so the chain's segments and selection looks are in it.
//
//     play_screenshot docs/play.png [LEVEL [SEED]]
//
// Needs a display; run it under `xvfb-run -a` on a machine without one.

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Bot.h"
#include "ChainSearch.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "game/board/BoardView.h"
#include "game/levels/DefaultLevels.h"
#include "game/session/GameSession.h"
#include "launch/FramePacer.h"
#include "launch/LevelStart.h"
#include "launch/WindowGame.h"
#include "SdlPlayer.h"

namespace {

using namespace orchard;

/// Longest chain the picture shows: long enough to read as a chain, short
/// enough to leave most of the board to be seen.
constexpr int kChainLength = 6;
constexpr std::size_t kShortestChain = 4;

std::optional<unsigned> numberArgument(int argc, char** argv, int index, unsigned fallback) {
    if (argc <= index) return fallback;
    const std::string text = argv[index];
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Presses on the first piece and moves over the others, a few frames apart
/// as a hand would, leaving the button down.
void holdChain(autoplay::Player& hand, const game::PlayState& play, const std::vector<autoplay::Cell>& chain) {
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const engine::GameObject* piece = game::pieceOn(play, chain[i]).get();
        if (piece == nullptr) throw std::logic_error("a piece of the chain is gone");
        if (i == 0)
            hand.press(piece->worldPosition().xy());
        else
            hand.move(piece->worldPosition().xy());
        for (int f = 0; f < 4; ++f) hand.step();
    }
}

/// Runs frames until `done`, at most `seconds` of game time.
template <class Done>
bool runUntil(autoplay::Player& hand, Done done, float seconds) {
    for (int frames = static_cast<int>(seconds / launch::kFrameTime); frames > 0; --frames) {
        if (!hand.step()) return false;
        if (done()) return true;
    }
    return false;
}

int shoot(const std::filesystem::path& output, int level, std::uint32_t seed) {
    int status = EXIT_FAILURE;
    {
        launch::WindowGameOptions setup;
        setup.seed = seed;
        launch::WindowGame game(std::move(setup));
        sdl::SdlFrontEnd& frontEnd = game.frontEnd();
        launch::handToPlayState(game.session(), launch::chooseLevel(game.dataFolder(), level),
                                frontEnd.engine().preferences());
        frontEnd.engine().scenes().load(launch::kPlayScene);
        autoplay::SdlPlayer hand(frontEnd, game.windowHeight(), launch::kFrameTime);
        const autoplay::ChainGoal goal{.maxLength = kChainLength, .prefer = autoplay::Prefer::AnyFrozen};
        if (!runUntil(
                hand,
                [&] {
                    return game::session(frontEnd.engine()).play.flow.started() &&
                           game::boardSettled(game::session(frontEnd.engine()));
                },
                15.0f)) {
            std::cerr << "play_screenshot: the board did not come to rest\n";
        } else if (const game::model::Board board = game::session(frontEnd.engine()).play.levelInPlay.board();
                   autoplay::findChain(board, goal).size() < kShortestChain) {
            std::cerr << "play_screenshot: no chain of " << kShortestChain << " on this board; try another seed\n";
        } else {
            const std::vector<autoplay::Cell> chain = autoplay::findChain(board, goal);
            holdChain(hand, game::session(frontEnd.engine()).play, chain);
            frontEnd.saveNextFrame(output);
            hand.step();
            std::cout << "chain of " << chain.size() << " saved to " << output.string() << "\n";
            status = EXIT_SUCCESS;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<unsigned> level = numberArgument(argc, argv, 2, 17);
    const std::optional<unsigned> seed = numberArgument(argc, argv, 3, 1);
    if (argc < 2 || argc > 4 || !level || !seed || *level < 1 || *level > static_cast<unsigned>(game::kLevelCount)) {
        std::cerr << "usage: play_screenshot FILE.png [LEVEL 1-84 [SEED]]\n";
        return 2;
    }
    try {
        return shoot(argv[1], static_cast<int>(*level), *seed);
    } catch (const std::exception& error) {
        std::cerr << "play_screenshot: " << error.what() << "\n";
        return EXIT_FAILURE;
    }
}
