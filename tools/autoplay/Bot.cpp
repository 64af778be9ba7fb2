#include "Bot.h"

#include "Board.h"
#include "game/core/GlobalValues.h"

namespace orchard::autoplay {

namespace {

using game::GlobalValues;

bool decided() { return GlobalValues::isWinUI || GlobalValues::isGameoverUI; }

/// The player with a frame count and a bound on it.
class BoundedPlayer final : public Player {
public:
    BoundedPlayer(Player& player, int maxFrames) : player_(player), maxFrames_(maxFrames) {}
    bool step() override {
        if (frames_ >= maxFrames_ || !player_.step()) return false;
        ++frames_;
        return true;
    }
    void press(engine::Vec2 world) override { player_.press(world); }
    void move(engine::Vec2 world) override { player_.move(world); }
    void release(engine::Vec2 world) override { player_.release(world); }
    int frames() const { return frames_; }

private:
    Player& player_;
    int maxFrames_;
    int frames_ = 0;
};

}  // namespace

GameResult playLevel(Player& player, Strategy strategy, int maxFrames) {
    GameResult result;
    BoundedPlayer bounded(player, maxFrames);
    // A piece made by a refill stands still for its first frame; only a board
    // at rest on two frames running is one whose pieces stand where the grid
    // says.
    int restingFrames = 0;
    while (!decided()) {
        restingFrames = GlobalValues::cdstart && boardAtRest() ? restingFrames + 1 : 0;
        if (restingFrames < 2) {
            if (!bounded.step()) break;
            continue;
        }
        const Board board = Board::read();
        const std::vector<Cell> chain = chooseChain(board, strategy);
        if (chain.size() < 2) {
            if (!bounded.step()) break;
            continue;
        }
        std::vector<engine::ObjectHandle> pieces;
        for (const Cell& cell : chain) pieces.push_back(board.at(cell).piece);
        dragThrough(bounded, pieces);
        ++result.chains;
        restingFrames = 0;
    }
    result.decided = decided();
    result.won = GlobalValues::isWinUI;
    result.stars = result.won ? GlobalValues::Stars : 0;
    result.score = GlobalValues::Score;
    result.targetScore = GlobalValues::TargetScore;
    result.frames = bounded.frames();
    return result;
}

}  // namespace orchard::autoplay
