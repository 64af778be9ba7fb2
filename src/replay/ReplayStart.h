#pragma once
// How a recorded game starts, both ways: the header a recording writes from
// the player's data folder, and the data folder a replay plays in, made from
// the header, so that the replayed game starts from the same coins, sound
// switch and level progress as the recorded one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"

namespace orchard::engine {
class Engine;
}

namespace orchard::replay {

/// The header of a game about to start in `dataFolder` with `seed`, in
/// `scene` (or level `level` of "play"): the stored coins and sound switch,
/// and the progress of every level whose stars, lock or best score differ
/// from the default table. A level list file the game cannot read counts as
/// the default table, as the game then starts from it.
ReplayHeader recordedStart(const std::filesystem::path& dataFolder, std::uint32_t seed, const std::string& scene,
                           std::optional<int> level);

/// Checks, before the game starts, that the header's first scene is one of
/// `scenes` (the game's, as sceneNames gives them): the reader only knows it
/// is a name. @throws ReplayFileError naming the replay `name` when it is not.
void checkFirstScene(const ReplayHeader& header, const std::vector<std::string>& scenes, const std::string& name);

/// Stores in the preferences of `engine` the header's coins and sound switch,
/// and writes into its data folder (a fresh one) the level list: the default
/// table with the header's progress.
/// @throws std::system_error when the files cannot be written.
void writeStartData(const ReplayHeader& header, engine::Engine& engine);

/// Requests the header's first scene on `engine`, whose data folder holds the
/// start data; a level is handed to the play state first, as --level does.
/// @throws LevelFileError, LevelNotInList as chooseLevel.
void startRecordedScene(const ReplayHeader& header, engine::Engine& engine);

}  // namespace orchard::replay
