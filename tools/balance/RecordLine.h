#pragma once
// A game record as one line of text, as the replay commands print it:
// "level seed strategy decided won stars score target chains frames".

#include <string>

#include "HeadlessGame.h"

namespace orchard::balance {

std::string toLine(const GameRecord& record);

}  // namespace orchard::balance
