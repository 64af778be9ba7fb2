#include "Bot.h"

#include <algorithm>
#include <vector>

#include "game/board/BoardView.h"
#include "game/board/Piece.h"
#include "game/session/GameSession.h"

namespace orchard::autoplay {

namespace {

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
    engine::Engine& engine() override { return player_.engine(); }
    int frames() const { return frames_; }

private:
    Player& player_;
    int maxFrames_;
    int frames_ = 0;
};

}  // namespace

GameResult playLevel(Player& player, Strategy strategy, int maxFrames, const ChainObserver& observe) {
    GameResult result;
    BoundedPlayer bounded(player, maxFrames);
    const game::GameSession& game = game::session(player.engine());
    const game::PlayState& play = game.play;
    // A piece made by a refill stands still for its first frame; only a board
    // at rest on two frames running is one whose pieces stand where the grid
    // says.
    int restingFrames = 0;
    // The chain being timed: the pieces on the board before it and its release.
    ChainTiming timing;
    std::vector<engine::ObjectHandle> before;
    int released = -1;
    while (!play.flow.decided()) {
        restingFrames = play.flow.started() && game::boardSettled(game) ? restingFrames + 1 : 0;
        if (restingFrames >= 2 && released >= 0 && observe) {
            timing.restFrames = bounded.frames() - released;
            timing.refills.fill(0);
            timing.refillOrder.clear();
            // The pieces list keeps the order the pieces were made in.
            for (const engine::ObjectHandle& piece : play.pieces)
                if (std::find(before.begin(), before.end(), piece) == before.end()) {
                    const int column = game::Piece::of(piece)->cell().column;
                    ++timing.refills[static_cast<std::size_t>(column)];
                    timing.refillOrder.push_back(column);
                }
            observe(timing);
            released = -1;
        }
        if (restingFrames < 2) {
            if (!bounded.step()) break;
            continue;
        }
        const game::model::Board board = play.levelInPlay.board();
        const std::vector<Cell> chain = chooseChain(board, strategy);
        if (chain.size() < 2) {
            if (!bounded.step()) break;
            continue;
        }
        std::vector<engine::ObjectHandle> pieces;
        for (const Cell& cell : chain) pieces.push_back(game::pieceOn(play, cell));
        if (observe) before = play.pieces;
        const int dragStart = bounded.frames();
        dragThrough(bounded, pieces);
        released = bounded.frames();
        timing.members = static_cast<int>(chain.size());
        timing.dragFrames = released - dragStart;
        ++result.chains;
        restingFrames = 0;
    }
    result.decided = play.flow.decided();
    result.won = play.flow.phase() == game::model::Phase::Won;
    result.stars = result.won ? play.stars : 0;
    result.score = play.levelInPlay.score().points();
    result.targetScore = play.targetScore;
    result.frames = bounded.frames();
    return result;
}

}  // namespace orchard::autoplay
