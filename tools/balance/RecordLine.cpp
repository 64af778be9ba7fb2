/*
 * Formats game records and chain timings as space-separated fields without a line end, which is
 * left to the caller.
 */
#include "RecordLine.h"

#include <sstream>

namespace orchard::balance {

std::string toLine(const GameRecord& record) {
    const autoplay::GameResult& r = record.result;
    std::ostringstream line;
    // The two flags print as 0 or 1.
    line << record.setup.level << ' ' << record.setup.seed << ' ' << autoplay::nameOf(record.setup.strategy) << ' '
         << r.decided << ' ' << r.won << ' ' << r.stars << ' ' << r.score << ' ' << r.targetScore << ' ' << r.chains
         << ' ' << r.frames;
    return line.str();
}

std::string toLine(const GameSetup& setup, const autoplay::ChainTiming& timing) {
    std::ostringstream line;
    line << setup.level << ' ' << setup.seed << ' ' << autoplay::nameOf(setup.strategy) << ' ' << timing.members << ' '
         << timing.dragFrames << ' ' << timing.restFrames << ' ';
    // The dash keeps the last field from being empty, so each line has seven fields. Refills in
    // columns 2, 2 and 0 print as "220".
    if (timing.refillOrder.empty()) line << '-';
    for (const int column : timing.refillOrder) line << column;
    return line.str();
}

}  // namespace orchard::balance
