// Twenty simulated minutes of autoplay on the real play scene. After every
// refill has settled, the board must hold one resting piece per cell at the
// height its grid position names, and the score must equal the points the
// rules award for what was cleared (the rules' points per member and bonus),
// tracked here independently of the pieces' own points.
//
// ORCHARD_SOAK_SECONDS shortens the run, for a quick look by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "game/board/Piece.h"
#include "game/core/LevelSetup.h"
#include "game/model/ChainRules.h"
#include "PlayFixture.h"

namespace orchard::game::test {
namespace {

float soakSeconds() {
    const char* setting = std::getenv("ORCHARD_SOAK_SECONDS");
    return setting != nullptr ? std::strtof(setting, nullptr) : 20.0f * 60.0f;
}

/// Expected score: the chain bonus at each release, then every cleared piece
/// as it goes, never below 0.
class ScoreBook {
public:
    /// Called just before a chain is released.
    void release(const std::vector<Piece*>& chain) {
        members_.clear();
        const std::size_t n = chain.size();
        const auto plain = std::count_if(chain.begin(), chain.end(),
                                         [](const Piece* p) { return p->contents().special == model::Special::Plain; });
        const bool counts = (plain >= 2 && n >= 2) || n >= 3;
        for (const Piece* piece : chain)
            // A frozen member thaws; should a power clear it afterwards it
            // carries the plain 10 it never lost.
            members_.emplace_back(piece->gameObject().handle(),
                                  counts && piece->contents().special != model::Special::Frozen
                                      ? model::pointsPerMember(static_cast<int>(n))
                                      : 10);
        expected_ += model::chainBonus(static_cast<int>(n)).points;
    }

    /// Books every piece whose clearing steps have run since the last look.
    void look(const std::vector<Piece*>& board) {
        // A cleared piece leaves the list 0.1 s after its clearing steps and
        // the scene 0.5 s after them; only those still there need remembering.
        std::erase_if(booked_, [](const engine::ObjectHandle& handle) { return !handle; });
        for (const Piece* piece : board) {
            const engine::ObjectHandle handle = piece->gameObject().handle();
            if (!piece->clearStepsRun || std::find(booked_.begin(), booked_.end(), handle) != booked_.end()) continue;
            booked_.push_back(handle);
            const auto member =
                std::find_if(members_.begin(), members_.end(), [&](const auto& m) { return m.first == handle; });
            expected_ = std::max(0, expected_ + (member != members_.end() ? member->second : 10));
            ++cleared_;
        }
    }

    int expected() const { return expected_; }
    int cleared() const { return cleared_; }

private:
    std::vector<std::pair<engine::ObjectHandle, int>> members_;
    std::vector<engine::ObjectHandle> booked_;
    int expected_ = 0;
    int cleared_ = 0;
};

TEST(PlaySoak, AutoplayKeepsTheBoardWholeAndTheScoreExact) {
    const float seconds = soakSeconds();
    auto level = makeLevel(1, 1000000, seconds + 60.0f);
    level->frozenPieces = 6;
    level->power1Pieces = 2;
    level->power2Pieces = 2;
    level->power3Pieces = 2;
    PlayFixture play(PlayStart{.levels = listOf(level), .seed = 20261222});
    play.startPlaying();
    const float start = play.app().engine().time().time();

    ScoreBook book;
    std::mt19937 choose(7);
    // Mostly ordinary chains, now and then a long one or a short one.
    const std::vector<int> lengths{3, 4, 3, 5, 2, 3, 1, 6, 4, 8, 3, 10, 5, 15, 3, 2};
    std::map<std::size_t, int> released;
    int moves = 0;
    while (play.app().engine().time().time() - start < seconds) {
        const int wanted = lengths[static_cast<std::size_t>(choose() % lengths.size())];
        const std::vector<Cell> chain = chainOf(play.gameSession(), wanted);
        ASSERT_FALSE(chain.empty());
        std::vector<Piece*> members;
        for (const Cell& cell : chain) members.push_back(play.pieceAt(cell));
        book.release(members);
        ++released[chain.size()];

        play.drag(chain);
        book.look(play.pieces());
        const bool settled = play.app().stepUntil(
            [&] {
                book.look(play.pieces());
                return play.boardSettled();
            },
            1200);
        ++moves;
        ASSERT_TRUE(settled) << "move " << moves << ": " << play.boardProblem();
        ASSERT_EQ(play.playState().levelInPlay.score().points(), book.expected())
            << "move " << moves << ", a chain of " << chain.size();
    }
    EXPECT_EQ(play.boardProblem(), "");
    // The run is only worth something if it saw the chains that matter.
    EXPECT_GT(book.cleared(), moves);
    for (const std::size_t n : {1u, 2u, 3u, 6u}) EXPECT_GT(released[n], 0) << "no chain of " << n;
    RecordProperty("moves", moves);
    RecordProperty("cleared", book.cleared());
}

}  // namespace
}  // namespace orchard::game::test
