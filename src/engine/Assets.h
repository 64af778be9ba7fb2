#pragma once
// Where the game's data files live: the assets root (the repository's assets/
// folder, or a test's fixture folder) and its fixed sub-folders.

#include <filesystem>
#include <string>

namespace orchard::engine {

class Assets {
public:
    explicit Assets(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    /// root/scenes/NAME.json
    std::filesystem::path sceneFile(const std::string& name) const { return root_ / "scenes" / (name + ".json"); }
    /// root/sprites/NAME.svg
    std::filesystem::path spriteFile(const std::string& name) const { return root_ / "sprites" / (name + ".svg"); }
    /// root/sounds
    std::filesystem::path soundsFolder() const { return root_ / "sounds"; }

private:
    std::filesystem::path root_;
};

}  // namespace orchard::engine
