#include "RecordLine.h"

#include <sstream>

namespace orchard::balance {

std::string toLine(const GameRecord& record) {
    const autoplay::GameResult& r = record.result;
    std::ostringstream line;
    line << record.spec.level << ' ' << record.spec.seed << ' ' << autoplay::nameOf(record.spec.strategy) << ' ' << r.decided
         << ' ' << r.won << ' ' << r.stars << ' ' << r.score << ' ' << r.targetScore << ' ' << r.chains << ' ' << r.frames;
    return line.str();
}

std::optional<GameRecord> fromLine(std::string_view line) {
    std::istringstream in{std::string(line)};
    GameRecord record;
    std::string strategy;
    autoplay::GameResult& r = record.result;
    if (!(in >> record.spec.level >> record.spec.seed >> strategy >> r.decided >> r.won >> r.stars >> r.score >> r.targetScore >>
          r.chains >> r.frames))
        return std::nullopt;
    std::string rest;
    if (in >> rest) return std::nullopt;
    const std::optional<autoplay::Strategy> named = autoplay::strategyNamed(strategy);
    if (!named) return std::nullopt;
    record.spec.strategy = *named;
    return record;
}

}  // namespace orchard::balance
