/*
 * Turns the program's arguments into one AppOptions value, or into a request for help, a request
 * for the version, or a usage error. parseCommandLine looks each argument up in two tables, one
 * for options that stand alone and one for options that take the next argument; the entry found
 * there stores the value and refuses a bad one. Rules that span several options are checked after
 * the loop, and defaults that depend on other options are filled in last. Parsing has no list of
 * scenes, so unknownScene compares the chosen name with the real ones as a separate step.
 */
#include "app/AppOptions.h"

#include "game/levels/DefaultLevels.h"
#include "launch/SceneNames.h"
#include "platform/AssetsFolder.h"
#include "platform/CharConv.h"

#include <algorithm>
#include <map>
#include <set>

namespace orchard::app {

// The options, the level count and the board size are written out by hand here, so a new table
// entry or a changed limit needs its line in this text as well. Only the scene names and the
// installed assets folder are filled in at run time.
std::string usageText(const std::vector<std::string>& scenes) {
    std::string sceneList;
    // The separator goes in front of each name but the first, so "loading" and "play" give
    // "loading, play" with no comma left over.
    for (const std::string& scene : scenes) sceneList += (sceneList.empty() ? "" : ", ") + scene;
    if (sceneList.empty()) sceneList = "(none found in the assets folder)";
    return "Usage: orchard [options]\n"
           "Orchard, a touch puzzle game: chain touching fruit of one kind on a board of seven\n"
           "columns of nine before the countdown runs out, over 84 levels.\n"
           "\n"
           "Options:\n"
           "  --scene NAME        start with scene NAME (default: loading; play starts level 1)\n"
           "                      scenes: " +
           sceneList +
           "\n"
           "  --level N           start level N (1 to 84) in the play scene\n"
           "  --data-dir DIR      keep the saved game and progress in DIR\n"
           "  --settings FILE     read the settings file FILE instead of the default one\n"
           "                      (see docs/settings.md)\n"
           "  --seed N            seed the random source with N (0 to 4294967295)\n"
           "  --screenshot FILE   save the last frame as a PNG file and exit\n"
           "  --frames N          run N frames, then exit (1 with --screenshot unless given)\n"
           "  --record FILE       write the game's input to FILE as a replay (docs/replay.md)\n"
           "  --replay FILE       play the replay FILE in the window (the window's input is ignored)\n"
           "  --headless          with --replay: play it without a window, as fast as it goes\n"
           "  --state FILE        with --record or --replay: write the state at the end as JSON\n"
           "  --verbose           print every log line on the terminal, not only warnings\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "\n"
           "Controls:\n"
           "  press on a fruit and drag across touching fruit of its kind (diagonals count),\n"
           "  release to clear the chain; Escape is back (pauses a level); the window can be\n"
           "  resized and keeps the game's shape with bars.\n"
           "\n"
           "Files:\n"
           "  data folder     --data-dir, else $ORCHARD_DATA_DIR, else $XDG_DATA_HOME/orchard,\n"
           "                  else $HOME/.local/share/orchard (made when missing)\n"
           "  saved game      preferences.json in the data folder (sound on or off, coins)\n"
           "  progress        DataFile/MapData.dat in the data folder (the level list)\n"
           "  settings file   --settings, else $XDG_CONFIG_HOME/orchard/settings.conf, else\n"
           "                  $HOME/.config/orchard/settings.conf (ads, cash-out mail)\n"
           "  log             $XDG_STATE_HOME/orchard/orchard.log, else\n"
           "                  $HOME/.local/state/orchard/orchard.log (the older half in .1)\n"
           "  game assets     $ORCHARD_ASSETS, else " +
           platform::installedAssetsFolder().string() +
           " beside the program,\n"
           "                  else the source folder's assets/\n"
           "\n"
           "Exit status: 0 done, 1 failure (no display, an unreadable file: the message names\n"
           "it; the game already running with the data folder), 2 wrong command line (also a\n"
           "level missing from the level list).\n";
}

namespace {

/// Takes an option's value into the options; returns what is wrong, if anything.
using ValueOption = std::optional<std::string> (*)(AppOptions&, const std::string&);

// Shared by the options that name a file. An empty path in AppOptions means the option was not
// given, so an empty value has to be refused here or it would silently count as absent. Whether
// the file exists or can be written is not looked at.
std::optional<std::string> takeFile(std::filesystem::path& into, const std::string& option, const std::string& value) {
    if (value.empty()) return option + " needs a file name";
    into = value;
    return std::nullopt;
}

// Each option its own entry: a name with no entry is refused, never taken for another.
const std::map<std::string, ValueOption>& valueOptions() {
    // Built on the first call and then kept. The parser compares an iterator from one call with
    // end() from another, which is valid only because both calls return the same map.
    static const std::map<std::string, ValueOption> options{
        {"--scene",
         [](AppOptions& to, const std::string& value) -> std::optional<std::string> {
             // Checks the form of the name only; a well-formed name that no scene has passes here
             // and is caught by unknownScene.
             if (!launch::isSceneName(value)) return "--scene takes a scene name, not a path: " + value;
             to.scene = value;
             return std::nullopt;
         }},
        {"--data-dir",
         [](AppOptions& to, const std::string& value) -> std::optional<std::string> {
             if (value.empty()) return "--data-dir needs a folder";
             to.dataDir = value;
             return std::nullopt;
         }},
        {"--settings",
         [](AppOptions& to, const std::string& value) { return takeFile(to.settingsFile, "--settings", value); }},
        {"--seed",
         [](AppOptions& to, const std::string& value) -> std::optional<std::string> {
             // The test is for a missing number, not for zero, so `--seed 0` is a valid seed and
             // stays distinct from no seed at all.
             to.seed = platform::parseWholeNumber<std::uint32_t>(value);
             if (!to.seed) return "--seed takes a whole number from 0 to 4294967295: " + value;
             return std::nullopt;
         }},
        {"--screenshot",
         [](AppOptions& to, const std::string& value) { return takeFile(to.screenshot, "--screenshot", value); }},
        {"--frames",
         [](AppOptions& to, const std::string& value) -> std::optional<std::string> {
             // Stored before it is checked, which does no harm: on an error the parser returns the
             // message and drops the half-filled options. The missing number is tested first,
             // since reading an empty optional is undefined. Thus "abc", "0" and "-5" are refused
             // and "1" is the least accepted.
             to.frames = platform::parseWholeNumber<int>(value);
             if (!to.frames || *to.frames < 1) return "--frames takes a number of 1 or more: " + value;
             return std::nullopt;
         }},
        {"--level",
         [](AppOptions& to, const std::string& value) -> std::optional<std::string> {
             // Both the bound and the message follow game::kLevelCount, so a changed level count
             // needs no edit here.
             to.level = platform::parseWholeNumber<int>(value);
             if (!to.level || *to.level < 1 || *to.level > game::kLevelCount)
                 return "--level takes a level number from 1 to " + std::to_string(game::kLevelCount) + ": " + value;
             return std::nullopt;
         }},
        {"--record", [](AppOptions& to, const std::string& value) { return takeFile(to.record, "--record", value); }},
        {"--replay", [](AppOptions& to, const std::string& value) { return takeFile(to.replay, "--replay", value); }},
        {"--state", [](AppOptions& to, const std::string& value) { return takeFile(to.state, "--state", value); }},
    };
    return options;
}

using FlagOption = void (*)(AppOptions&);

// Kept apart from the options with values because the parser must know whether to consume the next
// argument. A name entered in both tables would act as a flag, as that table is consulted first.
const std::map<std::string, FlagOption>& flagOptions() {
    static const std::map<std::string, FlagOption> options{
        {"--headless", [](AppOptions& to) { to.headless = true; }},
        {"--verbose", [](AppOptions& to) { to.verbose = true; }},
    };
    return options;
}

/// What is wrong with the combination of options, if anything.
std::optional<std::string> combinationError(const AppOptions& options) {
    // `--level 5 --scene play` passes, since it asks for the same thing as `--level 5` alone.
    if (options.level && !options.scene.empty() && options.scene != "play")
        return "--level starts the scene \"play\"; it cannot go with --scene " + options.scene;
    // Recording does not satisfy this: `--headless --record FILE` is refused too.
    if (options.headless && options.replay.empty()) return "--headless plays a replay: give --replay FILE";
    if (!options.replay.empty()) {
        // The replay file says how the game starts, and no input but its own is taken.
        if (!options.scene.empty() || options.level || options.seed)
            return "--replay starts the game as the file says; it cannot go with --scene, --level or --seed";
        if (!options.record.empty()) return "--record cannot go with --replay: the replay is the record";
        if (!options.screenshot.empty() || options.frames)
            return "--replay runs to the end of the file; it cannot go with --screenshot or --frames";
    }
    // Either of the two options is enough; both together were already refused above.
    if (!options.state.empty() && options.replay.empty() && options.record.empty())
        return "--state writes the state at the end of a recorded or replayed game: give --record or --replay";
    return std::nullopt;
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    // Filled in as the arguments are read and returned only when every check has passed.
    AppOptions options;
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Takes effect when the loop reaches it: `--help --bogus` shows the help, while `--bogus
        // --help` reports the unknown option.
        if (option == "--help" || option == "-h") return ShowHelp{};
        if (option == "--version") return ShowVersion{};
        const auto flag = flagOptions().find(option);
        const auto valued = valueOptions().find(option);
        if (flag == flagOptions().end() && valued == valueOptions().end())
            return UsageError{"unknown option " + option};
        // insert reports false for a name already in the set, so a repeat is refused even with the
        // same value, as in `--seed 1 --seed 1`.
        if (!given.insert(option).second) return UsageError{option + " is given twice"};
        if (flag != flagOptions().end()) {
            flag->second(options);
            continue;
        }
        // The value is whatever argument comes next, even one that begins with dashes: `--frames
        // --verbose` is reported as a bad frame count, not as a missing value.
        if (i + 1 >= arguments.size()) return UsageError{option + " needs a value"};
        // The increment steps over the value so that the loop does not read it as an option. For
        // `--seed 7 --verbose`, index 0 takes the value at index 1 and the loop goes on at index
        // 2.
        if (std::optional<std::string> wrong = valued->second(options, arguments[++i])) return UsageError{*wrong};
    }
    // Waits until all arguments are in, so the result does not depend on the order in which they
    // were typed.
    if (std::optional<std::string> wrong = combinationError(options)) return UsageError{*wrong};
    // The play scene needs a level handed over; alone it would show an empty board.
    if (options.scene == "play" && !options.level) options.level = 1;
    // Saving the last frame needs a run that ends, hence one frame by default. A given count is
    // kept: with `--frames 60` the picture is of frame 60.
    if (!options.screenshot.empty() && !options.frames) options.frames = 1;
    return options;
}

// An empty scene name passes without a search, because it means that --scene was not given.
// Otherwise the name must match an entry exactly, including its case.
std::optional<UsageError> unknownScene(const AppOptions& options, const std::vector<std::string>& scenes) {
    if (options.scene.empty() || std::find(scenes.begin(), scenes.end(), options.scene) != scenes.end())
        return std::nullopt;
    std::string known;
    for (const std::string& scene : scenes) known += (known.empty() ? "" : ", ") + scene;
    return UsageError{"no scene " + options.scene + " (scenes: " + (known.empty() ? "none found" : known) + ")"};
}

}  // namespace orchard::app
