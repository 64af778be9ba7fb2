/*
 * Ties each strategy to its printed name and to the search settings that make findChain play it;
 * parsing goes through nameOf, so both directions share one spelling.
 */
#include "Strategy.h"

#include "ChainSearch.h"

namespace orchard::autoplay {

std::string_view nameOf(Strategy strategy) {
    switch (strategy) {
    case Strategy::Greedy:
        return "greedy";
    case Strategy::Powers:
        return "powers";
    case Strategy::Hasty:
        return "hasty";
    }
    return "greedy";
}

std::optional<Strategy> strategyNamed(std::string_view name) {
    // The match is exact: "Greedy" or an empty name finds nothing.
    for (const Strategy strategy : kStrategies)
        if (nameOf(strategy) == name) return strategy;
    return std::nullopt;
}

std::vector<Cell> chooseChain(const game::model::Board& board, Strategy strategy) {
    switch (strategy) {
    case Strategy::Greedy:
        return findChain(board, {});
    case Strategy::Powers:
        return findChain(board, {.prefer = Prefer::Specials});
    case Strategy::Hasty:
        return findChain(board, {.maxLength = 3});
    }
    // Reached only by a value outside the enumerators.
    return {};
}

}  // namespace orchard::autoplay
