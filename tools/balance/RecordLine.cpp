#include "RecordLine.h"

#include <sstream>

namespace orchard::balance {

std::string toLine(const GameRecord& record) {
    const autoplay::GameResult& r = record.result;
    std::ostringstream line;
    line << record.setup.level << ' ' << record.setup.seed << ' ' << autoplay::nameOf(record.setup.strategy) << ' '
         << r.decided << ' ' << r.won << ' ' << r.stars << ' ' << r.score << ' ' << r.targetScore << ' ' << r.chains
         << ' ' << r.frames;
    return line.str();
}

std::optional<GameRecord> fromLine(std::string_view line) {
    std::istringstream in{std::string(line)};
    GameRecord record;
    std::string strategy;
    autoplay::GameResult& r = record.result;
    if (!(in >> record.setup.level >> record.setup.seed >> strategy >> r.decided >> r.won >> r.stars >> r.score >>
          r.targetScore >> r.chains >> r.frames))
        return std::nullopt;
    std::string rest;
    if (in >> rest) return std::nullopt;
    const std::optional<autoplay::Strategy> named = autoplay::strategyNamed(strategy);
    if (!named) return std::nullopt;
    record.setup.strategy = *named;
    return record;
}

}  // namespace orchard::balance
