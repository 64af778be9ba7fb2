// Two games in one process, each with its own app, engine, world and
// session: what one player does never reaches the other's game.
//
// Each game is played by a fixed rule on what its own board shows, first
// alone, then both in turns of one frame each. After every one of its own
// frames a game must look exactly as it did alone at that frame: anything a
// component keeps in a `static` (a clock, a counter, a remembered piece) is
// advanced by the other game's frames too and shows up as a difference.

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/Piece.h"
#include "game/session/GameSession.h"
#include "PlayFixture.h"

namespace orchard::game::test {
namespace {

/// Frames each game plays: the start delay and about four chains.
constexpr int kFrames = 600;

/// A game and the player's rule: once the board has settled, draw the
/// longest chain of up to `chainLength` pieces one frame a piece, release,
/// and wait for the board again. After `pauseAfterChains` chains the player
/// pauses and the game stands still.
class PlayedGame {
public:
    PlayedGame(PlayStart start, int chainLength, int pauseAfterChains)
        : game_(start), chainLength_(chainLength), pauseAfterChains_(pauseAfterChains) {}

    PlayFixture& fixture() { return game_; }

    /// One frame of play, with whatever input the rule gives for it.
    void playFrame() {
        PlayState& play = game_.playState();
        if (next_ < chain_.size()) {
            if (next_ == 0) {
                game_.press(chain_[next_]);
            } else if (next_ + 1 < chain_.size()) {
                game_.moveTo(chain_[next_]);
            } else {
                game_.release(chain_[next_]);
                ++chainsDrawn_;
            }
            ++next_;
            return;
        }
        if (play.flow.started() && !play.flow.paused() && game_.boardSettled()) {
            if (chainsDrawn_ == pauseAfterChains_) {
                play.flow.apply(model::FlowEvent::Pause);
            } else {
                chain_ = chainOf(game_.gameSession(), chainLength_);
                next_ = 0;
                if (chain_.size() >= 2) {
                    playFrame();
                    return;
                }
            }
        }
        game_.app().step();
    }

    int chainsDrawn() const { return chainsDrawn_; }

    /// Everything the player could see or the rules act on, exactly (floats
    /// in hex), so two runs compare equal only when they are the same game.
    std::string look() const {
        const PlayState& play = game_.playState();
        std::ostringstream out;
        out << std::hexfloat << "score " << play.levelInPlay.score().points() << " best " << play.bestScore << " time "
            << play.secondsLeft << " phase " << static_cast<int>(play.flow.phase()) << " paused " << play.flow.paused()
            << " chain " << play.chain.size() << " segments " << play.segments.size() << " refills "
            << game_.gameSession().refills.size() << " pieces " << play.pieces.size() << "\n";
        for (const Piece* piece : game_.pieces()) {
            if (piece == nullptr) {
                out << "gone\n";
                continue;
            }
            const engine::Vec2 at = PlayFixture::worldOf(*piece);
            out << piece->contents().kind << "/" << static_cast<int>(piece->contents().special) << " cell "
                << piece->cell().column << "," << piece->cell().height << " at " << at.x << "," << at.y
                << (piece->isSelected ? " selected" : "") << (piece->toClear() ? " clearing" : "") << "\n";
        }
        return out.str();
    }

private:
    PlayFixture game_;
    int chainLength_;
    int pauseAfterChains_;
    std::vector<Cell> chain_;
    std::size_t next_ = 0;
    int chainsDrawn_ = 0;
};

const PlayStart kFirst{.level = 3, .levels = nullptr, .seed = 11, .sound = true};
const PlayStart kSecond{.level = 17, .levels = nullptr, .seed = 12, .sound = false};

/// The look of a game after each of its frames, played alone.
std::vector<std::string> playedAlone(PlayStart start, int chainLength, int pauseAfterChains) {
    PlayedGame game(start, chainLength, pauseAfterChains);
    std::vector<std::string> looks;
    for (int frame = 0; frame < kFrames; ++frame) {
        game.playFrame();
        looks.push_back(game.look());
    }
    return looks;
}

TEST(TwoSessions, EachGameKeepsItsOwnLevelSessionAndSoundFlag) {
    PlayFixture first(kFirst);
    PlayFixture second(kSecond);
    ASSERT_NE(&first.gameSession(), &second.gameSession());
    EXPECT_EQ(first.playState().level, 3);
    EXPECT_EQ(second.playState().level, 17);
    EXPECT_NE(first.playState().targetScore, second.playState().targetScore);
    EXPECT_TRUE(first.gameSession().sound);
    EXPECT_FALSE(second.gameSession().sound);
}

TEST(TwoSessions, GamesPlayedInTurnsEachPlayAsTheyDoAlone) {
    // The second player draws shorter chains and pauses after two, while the
    // first plays on: both games keep their own clocks, boards and scores.
    const std::vector<std::string> firstAlone = playedAlone(kFirst, 5, -1);
    const std::vector<std::string> secondAlone = playedAlone(kSecond, 3, 2);

    PlayedGame first(kFirst, 5, -1);
    PlayedGame second(kSecond, 3, 2);
    for (int frame = 0; frame < kFrames; ++frame) {
        first.playFrame();
        ASSERT_EQ(first.look(), firstAlone[frame]) << "the first game after its frame " << frame;
        second.playFrame();
        ASSERT_EQ(second.look(), secondAlone[frame]) << "the second game after its frame " << frame;
    }
    // The run above is only worth something if both players did play.
    EXPECT_GE(first.chainsDrawn(), 3);
    EXPECT_EQ(second.chainsDrawn(), 2);
    EXPECT_TRUE(second.fixture().playState().flow.paused());
    EXPECT_FALSE(first.fixture().playState().flow.paused());
    EXPECT_GT(first.fixture().playState().levelInPlay.score().points(), 0);
    EXPECT_GT(second.fixture().playState().levelInPlay.score().points(), 0);
}

}  // namespace
}  // namespace orchard::game::test
