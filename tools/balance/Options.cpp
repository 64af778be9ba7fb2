/*
 * Turns the command line into Options, throwing UsageError at the first thing wrong. The arguments
 * are read left to right, with small parsers for numbers, range lists and strategy names. Level
 * and seed lists are held as text and expanded last, so their defaults take the same path as given
 * values. When an option with a value is repeated, the later one replaces the earlier.
 */
#include "Options.h"

#include <charconv>
#include <string_view>
#include <thread>

#include "game/levels/DefaultLevels.h"

namespace orchard::balance {

namespace {

/// More games than a run could play in a day: a typing slip, not a request.
constexpr std::size_t kMostValues = 100000;

// The whole text must be digits of a value that fits a long: "12x" fails because parsing stops
// early, "" because there is nothing to parse, and "-3" because it is negative.
long number(std::string_view text, const std::string& what) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        throw UsageError(what + ": \"" + std::string(text) + "\" is not a whole number");
    return value;
}

/// "3", "3-7" or a comma list of those, each within [low, high].
std::vector<long> ranges(std::string_view text, long low, long high, const std::string& what) {
    // Values keep the order given, duplicates included: "5,1-3,2" gives 5, 1, 2, 3, 2.
    std::vector<long> values;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        // A part without a dash is a range of one value. In "-3" the text before the dash is
        // empty, which number() rejects.
        const std::size_t dash = part.find('-');
        const long first = number(part.substr(0, dash), what);
        const long last = dash == std::string_view::npos ? first : number(part.substr(dash + 1), what);
        // Also makes sure that last - first is not negative before it is cast to an unsigned size
        // below.
        if (first < low || last > high || first > last)
            throw UsageError(what + ": \"" + std::string(part) + "\" is outside " + std::to_string(low) + "-" +
                             std::to_string(high));
        // Checked before anything is added, so a huge range costs no memory. The difference is one
        // less than the count, hence >=: 1-100000 gives 99999 and passes, 1-100001 gives 100000
        // and throws.
        if (static_cast<std::size_t>(last - first) + values.size() >= kMostValues)
            throw UsageError(what + ": more than " + std::to_string(kMostValues) + " values");
        for (long value = first; value <= last; ++value) values.push_back(value);
        // After the last comma the rest may be empty, which ends the loop, so "1,2," reads as
        // "1,2"; an empty part in the middle still throws.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    if (values.empty()) throw UsageError(what + " is empty");
    return values;
}

std::vector<autoplay::Strategy> strategies(std::string_view text) {
    // Only the whole text "all" is expanded here; in a list each name is looked up by itself.
    if (text == "all") return {std::begin(autoplay::kStrategies), std::end(autoplay::kStrategies)};
    std::vector<autoplay::Strategy> chosen;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        const std::optional<autoplay::Strategy> strategy = autoplay::strategyNamed(name);
        if (!strategy) throw UsageError("--strategy: no strategy \"" + std::string(name) + "\"");
        chosen.push_back(*strategy);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    if (chosen.empty()) throw UsageError("--strategy is empty");
    return chosen;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    // hardware_concurrency may return 0 when the number is unknown, and the run needs at least one
    // job.
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string levels = "1-" + std::to_string(game::kLevelCount);
    std::string seeds = "20";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Moves i on to the value it returns, so the loop does not read that value as an option.
        // Each call takes one more argument.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw UsageError(option + " needs a value");
            return arguments[++i];
        };
        if (option == "--levels") {
            levels = value();
        } else if (option == "--seeds") {
            seeds = value();
        } else if (option == "--strategy") {
            options.strategies = strategies(value());
        } else if (option == "--jobs") {
            options.jobs = static_cast<int>(ranges(value(), 1, 1024, "--jobs").front());
        } else if (option == "--out") {
            options.report = value();
        } else if (option == "--chart") {
            options.chart = value();
        } else if (option == "--games") {
            options.games = value();
        } else if (option == "--chains") {
            options.chains = value();
        } else if (option == "--help") {
            options.help = true;
        } else if (option == "--physics") {
            options.physics = true;
        } else if (option == "--screenshot") {
            options.screenshot = value();
        } else if (option == "--record") {
            options.record = value();
        } else if (option == "--replay") {
            // The three value() calls consume LEVEL, SEED and STRATEGY in that order, so these
            // statements must not be reordered.
            GameSetup setup;
            setup.level = static_cast<int>(ranges(value(), 1, game::kLevelCount, "--replay LEVEL").front());
            setup.seed = static_cast<std::uint32_t>(ranges(value(), 0, 0xffffffffL, "--replay SEED").front());
            const std::vector<autoplay::Strategy> one = strategies(value());
            if (one.size() != 1) throw UsageError("--replay takes one strategy");
            setup.strategy = one.front();
            options.replay = setup;
        } else {
            throw UsageError("unknown option \"" + option + "\"");
        }
    }
    // Combinations are checked once all arguments are read, so the options may come in either
    // order.
    if (options.chains && !options.physics) throw UsageError("--chains goes with --physics");
    if (options.screenshot && !options.replay) throw UsageError("--screenshot goes with --replay");
    if (options.record && !options.replay) throw UsageError("--record goes with --replay");
    if (options.record && options.screenshot)
        throw UsageError("--record plays the game headless; it cannot go with --screenshot");
    for (const long level : ranges(levels, 1, game::kLevelCount, "--levels"))
        options.levels.push_back(static_cast<int>(level));
    // A plain number is a count, while a dash or comma makes it a list of the seeds themselves:
    // "7" gives seeds 1 to 7, "7-7" gives seed 7 alone.
    if (seeds.find_first_of("-,") == std::string::npos) {
        const long count = number(seeds, "--seeds");
        if (count < 1) throw UsageError("--seeds: at least one seed");
        for (long seed = 1; seed <= count; ++seed) options.seeds.push_back(static_cast<std::uint32_t>(seed));
    } else {
        for (const long seed : ranges(seeds, 0, 0xffffffffL, "--seeds"))
            options.seeds.push_back(static_cast<std::uint32_t>(seed));
    }
    return options;
}

}  // namespace orchard::balance
