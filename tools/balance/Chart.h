#pragma once
// The balance report's chart as SVG, drawn by our own code: per level, the
// win rate of each strategy (top) and its median score as a share of the
// target score (bottom, the target marked), flagged levels shaded.

#include <iosfwd>
#include <vector>

#include "Report.h"

namespace orchard::balance {

void writeChart(std::ostream& out, const std::vector<LevelSummary>& summaries);

}  // namespace orchard::balance
