#include "app/AppOptions.h"

#include "game/levels/DefaultLevels.h"

#include <algorithm>
#include <charconv>

namespace orchard::app {

namespace {

template <typename Number>
std::optional<Number> parseNumber(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string usageText(const std::vector<std::string>& scenes) {
    std::string sceneList;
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
           "  --data-dir DIR      keep preferences and progress in DIR\n"
           "  --settings FILE     read the settings from FILE (see docs/settings.md)\n"
           "  --seed N            seed the random source with N (0 to 4294967295)\n"
           "  --screenshot FILE   save the last frame as a PNG file and exit\n"
           "  --frames N          run N frames, then exit (1 with --screenshot unless given)\n"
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
           "  settings        preferences.json in the data folder (sound on or off, coins)\n"
           "  progress        DataFile/MapData.dat in the data folder (the level list)\n"
           "  log             $XDG_STATE_HOME/orchard/orchard.log, else\n"
           "                  $HOME/.local/state/orchard/orchard.log (the older half in .1)\n"
           "  game assets     $ORCHARD_ASSETS, else ../share/orchard beside the program,\n"
           "                  else the source folder's assets/\n"
           "\n"
           "Exit status: 0 done, 1 failure (no display, an unreadable file: the message names\n"
           "it; the game already running with the data folder), 2 wrong command line (also a\n"
           "level missing from the level list).\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") return ShowHelp{};
        if (option == "--version") return ShowVersion{};
        if (option == "--verbose") {
            options.verbose = true;
            continue;
        }
        if (option != "--scene" && option != "--data-dir" && option != "--seed" && option != "--screenshot" &&
            option != "--frames" && option != "--level" && option != "--settings") {
            return UsageError{"unknown option " + option};
        }
        if (i + 1 >= arguments.size()) return UsageError{option + " needs a value"};
        const std::string& value = arguments[++i];
        if (option == "--scene") {
            if (value.empty() || value.find_first_of("/\\") != std::string::npos || value.starts_with(".")) {
                return UsageError{"--scene takes a scene name, not a path: " + value};
            }
            options.scene = value;
        } else if (option == "--data-dir") {
            if (value.empty()) return UsageError{"--data-dir needs a folder"};
            options.dataDir = value;
        } else if (option == "--settings") {
            if (value.empty()) return UsageError{"--settings needs a file name"};
            options.settingsFile = value;
        } else if (option == "--seed") {
            options.seed = parseNumber<std::uint32_t>(value);
            if (!options.seed) return UsageError{"--seed takes a whole number from 0 to 4294967295: " + value};
        } else if (option == "--screenshot") {
            if (value.empty()) return UsageError{"--screenshot needs a file name"};
            options.screenshot = value;
        } else if (option == "--level") {
            options.level = parseNumber<int>(value);
            if (!options.level || *options.level < 1 || *options.level > game::kLevelCount) {
                return UsageError{"--level takes a level number from 1 to " + std::to_string(game::kLevelCount) + ": " +
                                  value};
            }
        } else {
            options.frames = parseNumber<int>(value);
            if (!options.frames || *options.frames < 1)
                return UsageError{"--frames takes a number of 1 or more: " + value};
        }
    }
    if (options.level && !options.scene.empty() && options.scene != "play") {
        return UsageError{"--level starts the scene \"play\"; it cannot go with --scene " + options.scene};
    }
    // The play scene needs a level handed over; alone it would show an empty board.
    if (options.scene == "play" && !options.level) options.level = 1;
    if (!options.screenshot.empty() && !options.frames) options.frames = 1;
    return options;
}

std::optional<UsageError> unknownScene(const AppOptions& options, const std::vector<std::string>& scenes) {
    if (options.scene.empty() || std::find(scenes.begin(), scenes.end(), options.scene) != scenes.end())
        return std::nullopt;
    std::string known;
    for (const std::string& scene : scenes) known += (known.empty() ? "" : ", ") + scene;
    return UsageError{"no scene " + options.scene + " (scenes: " + (known.empty() ? "none found" : known) + ")"};
}

}  // namespace orchard::app
