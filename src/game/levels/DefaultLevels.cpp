#include "game/levels/DefaultLevels.h"

#include <array>

#include "game/levels/LevelFile.h"
#include "game/levels/LevelFilePath.h"

namespace orchard::game {

namespace {

// The fruit kinds of each level, level 1 first.
constexpr std::array<FruitSet, kLevelCount> kFruitSets = {{
    {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}, {3, 4, 5, 6, 7}, {1, 4, 5, 6, 7}, {1, 2, 3, 6, 7},
    {1, 2, 3, 4, 7}, {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}, {2, 4, 5, 6, 7},
    {2, 4, 5, 6, 7}, {1, 2, 4, 5, 6}, {1, 2, 3, 4, 7}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6},
    {3, 4, 5, 6, 7}, {3, 4, 5, 6, 7}, {1, 2, 3, 5, 7}, {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7},
    {3, 4, 5, 6, 7}, {1, 4, 5, 6, 7}, {1, 2, 3, 6, 7}, {1, 2, 3, 4, 7}, {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6},
    {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}, {2, 4, 5, 6, 7}, {2, 4, 5, 6, 7}, {1, 2, 4, 5, 6}, {1, 2, 3, 4, 7},
    {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}, {3, 4, 5, 6, 7}, {1, 2, 3, 5, 7},
    {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}, {3, 4, 5, 8, 7}, {1, 4, 5, 6, 7}, {1, 2, 3, 8, 7},
    {1, 2, 3, 4, 7}, {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {2, 3, 4, 5, 8}, {3, 4, 5, 6, 8}, {2, 4, 5, 6, 7},
    {2, 4, 5, 6, 7}, {1, 2, 4, 5, 6}, {1, 2, 8, 4, 7}, {1, 2, 3, 4, 8}, {1, 2, 8, 4, 5}, {2, 3, 4, 5, 6},
    {3, 4, 5, 6, 7}, {3, 4, 5, 6, 7}, {1, 2, 3, 5, 8}, {1, 2, 8, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7},
    {3, 4, 5, 6, 8}, {1, 4, 5, 6, 7}, {1, 2, 3, 8, 7}, {1, 8, 3, 4, 7}, {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6},
    {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}, {2, 4, 5, 6, 7}, {2, 4, 5, 6, 7}, {1, 2, 8, 5, 6}, {1, 2, 3, 4, 7},
    {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 8}, {3, 4, 5, 6, 7}, {1, 2, 3, 5, 8},
}};

// The first 21 levels are tuned by hand; later ones follow a fixed rule.
constexpr int kTunedLevels = 21;
constexpr std::array<std::int32_t, kTunedLevels> kFreezeCounts = {1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3,
                                                                  3, 3, 3, 4, 4, 4, 4, 4, 4, 4};

std::array<std::int32_t, kTunedLevels> targetScores() {
    std::array<std::int32_t, kTunedLevels> scores{};
    for (int i = 0; i < kTunedLevels; ++i) {
        scores[static_cast<std::size_t>(i)] = 500 + 100 * i;
    }
    return scores;
}

}  // namespace

LevelList buildDefaultLevels() {
    const std::array<std::int32_t, kTunedLevels> scores = targetScores();
    LevelList maps;
    maps.reserve(kLevelCount);
    for (int i = 0; i < kLevelCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        auto map = std::make_shared<LevelRecord>();
        map->level = i + 1;
        map->timeLimit = static_cast<float>(i + i + 61);
        map->fruitKinds = std::make_shared<FruitSet>(kFruitSets[index]);
        map->power3Pieces = 0;
        map->stars = 0;
        if (i < kTunedLevels) {
            map->targetScore = scores[index];
            map->frozenPieces = kFreezeCounts[index];
            map->locked = i != 0;
            if (i >= 16) {
                map->power1Pieces = 1;
                map->power2Pieces = 3;
            }
        } else {
            map->frozenPieces = 5;
            map->locked = true;
            map->targetScore = scores[kTunedLevels - 1] + 100 * i - 2000;
            map->power1Pieces = 1;
            map->power2Pieces = 3;
        }
        maps.push_back(std::move(map));
    }
    return maps;
}

void writeDefaultLevelFile(const std::filesystem::path& dataFolder) {
    std::filesystem::create_directories(levelFileFolder(dataFolder));
    LevelFile file;
    file.path = levelFilePath(dataFolder);
    file.records = buildDefaultLevels();
    file.save();
}

bool ensureLevelFile(const std::filesystem::path& dataFolder) {
    if (std::filesystem::exists(levelFilePath(dataFolder))) {
        return false;
    }
    writeDefaultLevelFile(dataFolder);
    return true;
}

}  // namespace orchard::game
