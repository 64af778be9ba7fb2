// orchard-balance: the level balance report. Plays levels of the default
// table with the autoplay bot on the rules model (or, with --physics, through
// the real play scene headless), on every core, and writes per level the win
// rate, stars, median score against target and chains per game, with a
// chart; or replays the physics game of one report game in the window.
//
//     orchard-balance --levels 1-84 --seeds 20 --strategy greedy --out docs/balance.md --chart docs/balance.svg
//     orchard-balance --replay 12 3 greedy --screenshot /tmp/level12.png
//     orchard-balance --replay 12 3 greedy --record /tmp/level12.replay

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Chart.h"
#include "HeadlessGame.h"
#include "ModelGame.h"
#include "Options.h"
#include "RecordGame.h"
#include "RecordLine.h"
#include "Replay.h"
#include "Report.h"
#include "Workers.h"

namespace {

using namespace orchard::balance;

// User plus system time of the whole process, all its threads included. A failed call gives 0, for
// which the report leaves out the CPU figure.
double cpuSeconds() {
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    const auto seconds = [](const timeval& t) {
        // 3 s and 250000 µs make 3.25.
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Replaces the file if it exists. The stream buffers, so a full disk may show only when it is
// flushed: it is closed first and checked after. A file that could not be opened ends in the same
// error.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

/// How to build and run this program again, as it was started.
std::string commandLine(std::string program, const std::vector<std::string>& arguments) {
    if (program.starts_with("./")) program.erase(0, 2);
    const std::string_view inBuild = "/tools/balance/orchard-balance";
    std::string command = program;
    for (const std::string& argument : arguments) command += " " + argument;
    // The build steps can be given only when the path shows the build folder:
    // "build/tools/balance/orchard-balance" yields "build". Started from any other path, the
    // command is returned alone.
    if (!program.ends_with(inBuild)) return command;
    const std::string build = program.substr(0, program.size() - inBuild.size());
    return "cmake -S . -B " + build + " -DCMAKE_BUILD_TYPE=Release\ncmake --build " + build +
           " --target orchard-balance\n" + command;
}

// Plays every combination of the chosen levels, strategies and seeds, then writes whichever files
// were asked for. The chart comes before the report, which needs the link to it.
int report(const Options& options, const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<GameSetup> setups;
    // The number of games is the product of the three lists: 84 levels, one strategy and 20 seeds
    // make 1680.
    for (const int level : options.levels)
        for (const auto strategy : options.strategies)
            for (const std::uint32_t seed : options.seeds) setups.push_back({level, seed, strategy});
    // The progress line rewrites itself with a carriage return, which suits a terminal but would
    // clutter a redirected log.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    // Read before the workers start, so that their own load is not counted.
    double load[1] = {0};
    ::getloadavg(load, 1);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Only the physics branch below is handed this wish for chain timings; playModel takes the
    // setup alone.
    const bool timeChains = options.chains.has_value();
    const PlayGame play =
        options.physics ? PlayGame([timeChains](const GameSetup& setup) { return playHeadless(setup, {}, timeChains); })
                        : PlayGame(playModel);
    const std::vector<GameRecord> records =
        playAll(setups, options.jobs, play, [&](std::size_t done, std::size_t total) {
            if (terminal) std::fprintf(stderr, "\rorchard-balance: %zu of %zu games, %.0f s ", done, total, elapsed());
        });
    if (terminal) std::fputc('\n', stderr);
    // Filled by position, so the order must match the fields of RunFacts. The braces evaluate from
    // left to right, and the times are read here, before the summaries and files are made, so they
    // cover the games and not the writing.
    RunFacts facts{commandLine(program, arguments),
                   static_cast<int>(options.seeds.size()),
                   options.jobs,
                   elapsed(),
                   cpuSeconds(),
                   load[0],
                   options.physics};
    const std::vector<LevelSummary> summaries = summarise(records);
    if (options.games) {
        std::string lines;
        // The records come back sorted, so the lines keep the same order whatever the number of
        // workers.
        for (const GameRecord& record : records) lines += toLine(record) + "\n";
        writeFile(*options.games, lines);
    }
    if (options.chains) {
        std::string lines;
        for (const GameRecord& record : records)
            for (const orchard::autoplay::ChainTiming& timing : record.chainTimings)
                lines += toLine(record.setup, timing) + "\n";
        writeFile(*options.chains, lines);
    }

    // Stays empty without a chart, and writeReport then leaves the picture out.
    std::string chartLink;
    if (options.chart) {
        std::ostringstream chart;
        writeChart(chart, summaries);
        writeFile(*options.chart, chart.str());
        // The link has to work from where the report lies: docs/balance.md with docs/balance.svg
        // gives "balance.svg". A report printed to the terminal counts as lying in the current
        // folder, which gives "docs/balance.svg". Both paths are made absolute first, because no
        // relative path can be formed between an absolute and a relative one.
        const std::filesystem::path from =
            options.report ? std::filesystem::absolute(*options.report).parent_path() : std::filesystem::current_path();
        chartLink = std::filesystem::absolute(*options.chart).lexically_relative(from).string();
    }
    std::ostringstream text;
    writeReport(text, summaries, facts, chartLink);
    if (options.report)
        writeFile(*options.report, text.str());
    else
        std::cout << text.str();
    const std::vector<int> unwon = unwonLevels(summaries);
    // Goes to the error stream, so that a report sent to standard output can be redirected without
    // this line in it.
    std::cerr << "orchard-balance: " << records.size() << " games in " << facts.wallSeconds << " s; " << unwon.size()
              << " levels no strategy won\n";
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        const Options options = parseOptions(arguments);
        if (options.help) {
            std::cout << kUsage;
            return EXIT_SUCCESS;
        }
        // Must be tested before the plain replay, whose condition also holds when a recording is
        // asked for.
        if (options.replay && options.record) {
            std::cout << toLine(recordHeadless(*options.replay, *options.record)) << "\n";
            return EXIT_SUCCESS;
        }
        if (options.replay) {
            std::cout << toLine(replayInWindow(*options.replay, options.screenshot)) << "\n";
            return EXIT_SUCCESS;
        }
        return report(options, argv[0], arguments);
    } catch (const UsageError& error) {
        std::cerr << "orchard-balance: " << error.what() << "\n" << kUsage;
        // Sets a wrong command line apart from a run that failed, which ends with EXIT_FAILURE.
        return 2;
    } catch (const std::exception& error) {
        // Failed games, rethrown by playAll, and files that could not be written both end here.
        std::cerr << "orchard-balance: " << error.what() << "\n";
        return EXIT_FAILURE;
    }
}
