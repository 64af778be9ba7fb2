#pragma once
// The command line of the `orchard` app.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orchard::app {

struct AppOptions {
    /// Scene to start with; empty means the first scene of the game.
    std::string scene;
    /// Where preferences and the level list live; empty means the platform default.
    std::filesystem::path dataDir;
    /// The settings file; empty means the one in the user's config folder.
    std::filesystem::path settingsFile;
    /// Seed of the game's random source; none means one from the clock.
    std::optional<std::uint32_t> seed;
    /// When set, the app saves the last of `frames` frames as PNG here and exits.
    std::filesystem::path screenshot;
    /// Frames to run before exiting; none means run until the window closes.
    std::optional<int> frames;
    /// Level to start directly in "play", 1 to game::kLevelCount (1 for
    /// `--scene play` alone); none means the scene flow from the first scene.
    std::optional<int> level;
    /// When set, the game's input is written to this replay file (docs/replay.md).
    std::filesystem::path record;
    /// When set, the game plays this replay file instead of taking input.
    std::filesystem::path replay;
    /// With `replay`: play it without a window, as fast as it goes.
    bool headless = false;
    /// When set, the state at the end of the game (JSON) is written here.
    std::filesystem::path state;
    /// Every log line also on the terminal, not only warnings (--verbose).
    bool verbose = false;
};

/// What the command line asks for: run, print help, print the version, or an error.
struct ShowHelp {};
struct ShowVersion {};
struct UsageError {
    std::string message;
};
using ParsedCommandLine = std::variant<AppOptions, ShowHelp, ShowVersion, UsageError>;

/// Parses the arguments after the program name. Each option may be given once.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

/// The usage error for a --scene that names none of `scenes` (the names of
/// the assets' scene files); none when the scene is known or not asked for.
std::optional<UsageError> unknownScene(const AppOptions& options, const std::vector<std::string>& scenes);

/// The text that --help prints: what the game is, the options, the controls,
/// where its files are and the exit codes; `scenes` are the names --scene takes.
std::string usageText(const std::vector<std::string>& scenes);

}  // namespace orchard::app
