#pragma once
// A game record as one line of text, as the replay commands print it:
// "level seed strategy decided won stars score target chains frames".

#include <string>

#include "GameSetup.h"

namespace orchard::balance {

std::string toLine(const GameRecord& record);

/// One chain of a timed game as a line: "level seed strategy members
/// dragFrames restFrames refills", the refills as the column of each in the
/// order they came ("-" for none).
std::string toLine(const GameSetup& setup, const autoplay::ChainTiming& timing);

}  // namespace orchard::balance
