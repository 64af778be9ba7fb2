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

#include <SDL.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/AppComponents.h"
#include "app/LevelStart.h"
#include "app/RunApp.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "frontend_sdl/SdlFrontEnd.h"
#include "game/board/Fruit.h"
#include "game/board/fruitSpawn.h"
#include "game/core/GlobalValues.h"
#include "game/levels/DefaultLevels.h"

namespace {

using namespace orchard;

constexpr int kColumns = 7;
constexpr int kHeights = 9;
constexpr float kFrameTime = 1.0f / 60.0f;
/// Longest chain the picture shows: long enough to read as a chain, short
/// enough to leave most of the board to be seen.
constexpr std::size_t kChainLength = 6;
constexpr std::size_t kShortestChain = 4;

/// The board's pieces by grid cell, from their fields.
using Board = std::array<std::array<game::Fruit*, kHeights>, kColumns>;

Board readBoard() {
    Board board{};
    for (const engine::ObjectHandle& handle : game::GlobalValues::FruitMap) {
        game::Fruit* piece = game::Fruit::of(handle);
        if (piece == nullptr || piece->isDestroy) continue;
        const long column = std::lround(piece->positionMap.x);
        const long height = std::lround(piece->positionMap.y);
        if (column < 0 || column >= kColumns || height < 0 || height >= kHeights) continue;
        board[static_cast<std::size_t>(column)][static_cast<std::size_t>(height)] = piece;
    }
    return board;
}

/// The board is full and no piece falls or waits to be cleared.
bool boardAtRest() {
    if (!game::fruitSpawn::DestroyListPos.empty() || game::GlobalValues::FruitMap.size() != kColumns * kHeights) return false;
    for (const engine::ObjectHandle& handle : game::GlobalValues::FruitMap) {
        const game::Fruit* piece = game::Fruit::of(handle);
        if (piece == nullptr || piece->isDestroy || std::fabs(piece->speed) > 0.02f) return false;
    }
    return true;
}

/// Finds a chain through neighbouring pieces of one kind, as long as
/// kChainLength, preferring one with a frozen member (so both selection looks
/// show) and, after that, the longer one.
class ChainFinder {
public:
    explicit ChainFinder(const Board& board) : board_(board) {}

    std::vector<game::Fruit*> find() {
        for (auto& column : board_)
            for (game::Fruit* start : column)
                if (start != nullptr) walk(start);
        return best_;
    }

private:
    static int frozenIn(const std::vector<game::Fruit*>& chain) {
        int frozen = 0;
        for (const game::Fruit* piece : chain) frozen += piece->FruitPower == -1;
        return frozen;
    }

    bool better(const std::vector<game::Fruit*>& chain) const {
        const bool frozen = frozenIn(chain) > 0;
        const bool bestFrozen = frozenIn(best_) > 0;
        return frozen != bestFrozen ? frozen : chain.size() > best_.size();
    }

    bool inChain(const game::Fruit* piece) const {
        for (const game::Fruit* member : path_)
            if (member == piece) return true;
        return false;
    }

    void walk(game::Fruit* piece) {
        path_.push_back(piece);
        if (better(path_)) best_ = path_;
        if (path_.size() < kChainLength) {
            const int column = static_cast<int>(std::lround(piece->positionMap.x));
            const int height = static_cast<int>(std::lround(piece->positionMap.y));
            for (int c = std::max(column - 1, 0); c <= std::min(column + 1, kColumns - 1); ++c)
                for (int h = std::max(height - 1, 0); h <= std::min(height + 1, kHeights - 1); ++h) {
                    game::Fruit* next = board_[static_cast<std::size_t>(c)][static_cast<std::size_t>(h)];
                    if (next != nullptr && next->type == piece->type && !inChain(next)) walk(next);
                }
        }
        path_.pop_back();
    }

    const Board& board_;
    std::vector<game::Fruit*> path_;
    std::vector<game::Fruit*> best_;
};

std::optional<unsigned> numberArgument(int argc, char** argv, int index, unsigned fallback) {
    if (argc <= index) return fallback;
    const std::string text = argv[index];
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

class Shooter {
public:
    Shooter(sdl::SdlFrontEnd& frontEnd, int windowHeight) : frontEnd_(frontEnd), windowHeight_(windowHeight) {}

    bool frame() { return frontEnd_.frame(kFrameTime); }

    /// Runs frames until `done`, at most `seconds` of game time.
    template <class Done>
    bool runUntil(Done done, float seconds) {
        for (int frames = static_cast<int>(seconds / kFrameTime); frames > 0; --frames) {
            if (!frame()) return false;
            if (done()) return true;
        }
        return false;
    }

    /// Presses the left button on the first piece and moves over the others,
    /// a few frames apart, as a hand would.
    void drag(const std::vector<game::Fruit*>& chain) {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const SDL_Point at = windowPoint(*chain[i]);
            SDL_Event event{};
            if (i == 0) {
                event.type = SDL_MOUSEBUTTONDOWN;
                event.button.button = SDL_BUTTON_LEFT;
                event.button.state = SDL_PRESSED;
                event.button.x = at.x;
                event.button.y = at.y;
            } else {
                event.type = SDL_MOUSEMOTION;
                event.motion.state = SDL_BUTTON_LMASK;
                event.motion.x = at.x;
                event.motion.y = at.y;
            }
            SDL_PushEvent(&event);
            for (int f = 0; f < 4; ++f) frame();
        }
    }

private:
    SDL_Point windowPoint(const game::Fruit& piece) const {
        const engine::Vec2 screen = frontEnd_.engine().camera().worldToScreen(piece.gameObject().worldPosition().xy());
        return {static_cast<int>(std::lround(screen.x)), windowHeight_ - static_cast<int>(std::lround(screen.y))};
    }

    sdl::SdlFrontEnd& frontEnd_;
    int windowHeight_;
};

int shoot(const std::filesystem::path& output, int level, std::uint32_t seed) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("orchard-shot-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(data);
    sdl::SdlFrontEndConfig config;
    config.assetsRoot = app::assetsFolder();
    config.dataFolder = data;
    config.seed = seed;
    config.registerComponents = app::registerAppComponents;
    config.vsync = false;
    int status = EXIT_FAILURE;
    {
        sdl::SdlFrontEnd frontEnd(config);
        app::handToPlayState(app::chooseLevel(data, level), frontEnd.engine().preferences());
        frontEnd.engine().scenes().load(app::kPlayScene);
        Shooter shooter(frontEnd, config.windowHeight);
        if (!shooter.runUntil([] { return game::GlobalValues::cdstart && boardAtRest(); }, 15.0f)) {
            std::cerr << "play_screenshot: the board did not come to rest\n";
        } else if (const std::vector<game::Fruit*> chain = ChainFinder(readBoard()).find(); chain.size() < kShortestChain) {
            std::cerr << "play_screenshot: no chain of " << kShortestChain << " on this board; try another seed\n";
        } else {
            shooter.drag(chain);
            frontEnd.saveNextFrame(output);
            shooter.frame();
            std::cout << "chain of " << chain.size() << " saved to " << output.string() << "\n";
            status = EXIT_SUCCESS;
        }
    }
    std::filesystem::remove_all(data);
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
