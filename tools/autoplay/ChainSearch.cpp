/*
 * Searches depth first from the occupied cells, growing one shared path through neighbours of the
 * same kind and undoing each step on the way back. Every path reached is weighed against the best
 * so far, so a usable answer remains when the step budget runs out. The budget is renewed for each
 * start, while the best path carries over between starts.
 */
#include "ChainSearch.h"

#include <array>
#include <cstddef>

namespace orchard::autoplay {

namespace {

/// Search steps allowed from one starting cell.
constexpr int kBudgetPerStart = 4000;
/// The shortest chain that clears or thaws whatever its members are.
constexpr std::size_t kShortestCounting = 3;

bool special(const game::model::Cell& cell) { return !cell.plain(); }

class Search {
public:
    Search(const game::model::Board& board, const ChainGoal& goal) : board_(board), goal_(goal) {}

    std::vector<Cell> run() {
        for (int c = 0; c < kColumns && !done_; ++c)
            for (int h = 0; h < kHeights && !done_; ++h) {
                if (board_.at({c, h}).empty()) continue;
                budget_ = kBudgetPerStart;
                extend({c, h});
            }
        return best_;
    }

private:
    /// Frozen or power members, or whether any member is frozen, by the goal.
    int primary(int specials, int frozen) const {
        switch (goal_.prefer) {
        // Specials in a chain too short to count are wasted.
        case Prefer::Specials:
            // Two frozen members rank 0 in a chain of two, but 2 in a chain of three.
            return path_.size() >= kShortestCounting ? specials : 0;
        case Prefer::AnyFrozen:
            return frozen > 0 ? 1 : 0;
        case Prefer::Length:
            break;
        }
        return 0;
    }

    void consider() {
        const int rank = primary(specials_, frozen_);
        // Rank decides before length: under Specials, three cells with two specials beat five
        // cells with one. On a full tie the chain found first stays.
        if (best_.empty() || rank > bestRank_ || (rank == bestRank_ && path_.size() > best_.size())) {
            best_ = path_;
            bestRank_ = rank;
        }
        // Under the other preferences a chain of full length can still be outranked by a later
        // one, so they search on.
        if (goal_.prefer == Prefer::Length && static_cast<int>(best_.size()) >= goal_.maxLength) done_ = true;
    }

    void extend(Cell cell) {
        // Returns before anything is marked, so a refused call leaves nothing to undo.
        if (done_ || budget_-- <= 0) return;
        const game::model::Cell& square = board_.at(cell);
        visited_[cell.column][cell.height] = true;
        path_.push_back(cell);
        specials_ += special(square) ? 1 : 0;
        frozen_ += square.frozen() ? 1 : 0;
        consider();
        if (static_cast<int>(path_.size()) < goal_.maxLength)
            for (int dc = -1; dc <= 1; ++dc)
                for (int dh = -1; dh <= 1; ++dh) {
                    const Cell next{cell.column + dc, cell.height + dh};
                    // The grid test has to precede the visited_ lookup, since column -1 would
                    // index outside the array.
                    if ((dc == 0 && dh == 0) || !game::model::onGrid(next) || visited_[next.column][next.height])
                        continue;
                    const game::model::Cell& neighbour = board_.at(next);
                    if (!neighbour.empty() && neighbour.kind == square.kind) extend(next);
                }
        // Runs even when the search is stopping, so path, counts and marks are clear again for the
        // next start.
        specials_ -= special(square) ? 1 : 0;
        frozen_ -= square.frozen() ? 1 : 0;
        path_.pop_back();
        visited_[cell.column][cell.height] = false;
    }

    // Both references must outlive the search.
    const game::model::Board& board_;
    const ChainGoal& goal_;
    int budget_ = 0;
    bool done_ = false;
    std::array<std::array<bool, kHeights>, kColumns> visited_{};
    std::vector<Cell> path_;
    int specials_ = 0;
    int frozen_ = 0;
    std::vector<Cell> best_;
    int bestRank_ = 0;
};

}  // namespace

std::vector<Cell> findChain(const game::model::Board& board, const ChainGoal& goal) {
    return Search(board, goal).run();
}

}  // namespace orchard::autoplay
