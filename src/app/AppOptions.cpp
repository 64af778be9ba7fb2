#include "app/AppOptions.h"

#include "game/levels/DefaultLevels.h"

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

std::string usageText() {
    return "Usage: orchard [options]\n"
           "  --scene NAME        start with scene NAME (assets/scenes/NAME.json)\n"
           "  --level N           start level N (1 to 84) in the play scene\n"
           "  --data-dir DIR      keep preferences and progress in DIR\n"
           "  --settings FILE     read the settings from FILE (see docs/settings.md)\n"
           "  --seed N            seed the random source with N (0 to 4294967295)\n"
           "  --screenshot FILE   save the last frame as a PNG file and exit\n"
           "  --frames N          run N frames, then exit (1 with --screenshot unless given)\n"
           "  --help              show this text\n"
           "  --version           show the version\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") return ShowHelp{};
        if (option == "--version") return ShowVersion{};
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
            if (!options.frames || *options.frames < 1) return UsageError{"--frames takes a number of 1 or more: " + value};
        }
    }
    if (options.level && !options.scene.empty() && options.scene != "play") {
        return UsageError{"--level starts the scene \"play\"; it cannot go with --scene " + options.scene};
    }
    if (!options.screenshot.empty() && !options.frames) options.frames = 1;
    return options;
}

}  // namespace orchard::app
