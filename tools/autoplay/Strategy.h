#pragma once
// The ways the bot chooses its next chain, each a kind of player a level
// designer has in mind.

#include <optional>
#include <string_view>
#include <vector>

#include "ChainSearch.h"

namespace orchard::autoplay {

enum class Strategy {
    /// The longest chain on the board.
    Greedy,
    /// The chain with the most frozen and power pieces, then the longest.
    Powers,
    /// The first chain of three the eye meets.
    Hasty,
};

inline constexpr Strategy kStrategies[] = {Strategy::Greedy, Strategy::Powers, Strategy::Hasty};

/// "greedy", "powers", "hasty".
std::string_view nameOf(Strategy strategy);
/// The strategy named `name`, or nothing for an unknown name.
std::optional<Strategy> strategyNamed(std::string_view name);

/// The chain `strategy` draws on `board`; shorter than three (a chain that
/// costs points or does nothing) only when the board offers nothing longer.
std::vector<Cell> chooseChain(const game::model::Board& board, Strategy strategy);

}  // namespace orchard::autoplay
