#pragma once
// Starting a level directly (`orchard --level N`): the level list comes from
// the data folder as the level map would read it, and level and list go to
// the play state as the level select would hand them over.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/levels/LevelRecord.h"

namespace orchard::platform {
class Preferences;
}

namespace orchard::game {
class GameSession;
}

namespace orchard::launch {

/// The scene a direct level start loads.
inline constexpr const char* kPlayScene = "play";

/// The level list file exists but cannot be read, is a folder or is damaged.
/// The message is one line naming the file, what is wrong and what to do; the
/// file is left as it is.
class LevelFileError : public std::runtime_error {
public:
    explicit LevelFileError(const std::string& message) : std::runtime_error(message) {}
};

/// The level list holds no record of the level asked for (a usage error).
class LevelNotInList : public std::runtime_error {
public:
    explicit LevelNotInList(const std::string& message) : std::runtime_error(message) {}
};

/// A level and the list it comes from, ready for the play state.
struct ChosenLevel {
    int level = 1;
    /// Never null.
    std::shared_ptr<game::LevelList> maps;
};

/// Reads the level list file of `dataFolder`, or takes the default table when
/// there is no file (writing nothing), and checks that it holds `level`.
/// @throws LevelFileError when the file cannot be read or is damaged;
///         LevelNotInList when no record has level == `level`.
ChosenLevel chooseLevel(const std::filesystem::path& dataFolder, int level);

/// Hands `chosen` to the play state of `game` (level and Maps) and sets its
/// sound flag from the stored "Sound" (1 = on, default 1) as the welcome
/// screen does, since a direct start skips that screen. Without preferences
/// the sound is on, the default.
void handToPlayState(game::GameSession& game, const ChosenLevel& chosen, const platform::Preferences* preferences);

}  // namespace orchard::launch
