#pragma once
// A game record as one line of text, the form in which a worker process
// hands its games to the report: "level seed strategy decided won stars
// score target chains frames".

#include <optional>
#include <string>
#include <string_view>

#include "HeadlessGame.h"

namespace orchard::balance {

std::string toLine(const GameRecord& record);
/// The record `line` holds, or nothing when it is not one toLine() writes.
std::optional<GameRecord> fromLine(std::string_view line);

}  // namespace orchard::balance
