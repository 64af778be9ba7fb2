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

/// Times each chain for an observer: from the pieces on the board when its
/// drag starts to the board at rest again, when the bot draws the next one.
class ChainTimer {
public:
    explicit ChainTimer(const ChainObserver& observe) : observe_(observe) {}

    void dragging(const game::PlayState& play) {
        if (observe_) before_ = play.pieces;
    }
    void released(int members, int dragFrames, int frame) {
        timing_.members = members;
        timing_.dragFrames = dragFrames;
        released_ = frame;
    }
    void atRest(const game::PlayState& play, int frame) {
        if (!observe_ || released_ < 0) return;
        timing_.restFrames = frame - released_;
        timing_.refills.fill(0);
        timing_.refillOrder.clear();
        // The pieces list keeps the order the pieces were made in.
        for (const engine::ObjectHandle& piece : play.pieces) {
            if (std::find(before_.begin(), before_.end(), piece) != before_.end()) continue;
            const int column = game::Piece::of(piece)->cell().column;
            ++timing_.refills[static_cast<std::size_t>(column)];
            timing_.refillOrder.push_back(column);
        }
        observe_(timing_);
        released_ = -1;
    }

private:
    const ChainObserver& observe_;
    ChainTiming timing_;
    std::vector<engine::ObjectHandle> before_;
    int released_ = -1;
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
    ChainTimer timer(observe);
    while (!play.flow.decided()) {
        restingFrames = play.flow.started() && game::boardSettled(game) ? restingFrames + 1 : 0;
        if (restingFrames >= 2) timer.atRest(play, bounded.frames());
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
        timer.dragging(play);
        const int dragStart = bounded.frames();
        dragThrough(bounded, pieces);
        timer.released(static_cast<int>(chain.size()), bounded.frames() - dragStart, bounded.frames());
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
