/*
 * Builds the starting level table from constants and a few formulas, and stores it through
 * LevelFile. ensureLevelFile checks for an existing file and calls writeDefaultLevelFile only when
 * there is none; that in turn takes its records from buildDefaultLevels. Calling
 * writeDefaultLevelFile directly skips the check and replaces whatever progress the file holds.
 */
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
// By level: one piece for 1 to 3, two for 4 to 8, three for 9 to 14, four for 15 to 21. Later
// levels get five.
constexpr std::array<std::int32_t, kTunedLevels> kFrozenPieceCounts = {1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3,
                                                                       3, 3, 3, 4, 4, 4, 4, 4, 4, 4};

std::array<std::int32_t, kTunedLevels> targetScores() {
    std::array<std::int32_t, kTunedLevels> scores{};
    for (int i = 0; i < kTunedLevels; ++i) {
        // Runs from 500 for level 1 to 2500 for level 21.
        scores[static_cast<std::size_t>(i)] = 500 + 100 * i;
    }
    return scores;
}

}  // namespace

LevelList buildDefaultLevels() {
    const std::array<std::int32_t, kTunedLevels> scores = targetScores();
    LevelList records;
    records.reserve(kLevelCount);
    for (int i = 0; i < kLevelCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        auto record = std::make_shared<LevelRecord>();
        record->level = i + 1;
        // Two more for each level: 61 for level 1, 63 for level 2, 227 for level 84.
        record->timeLimit = static_cast<float>(i + i + 61);
        // A fresh copy for each record, so changing one level's kinds cannot alter another level
        // or the constant table.
        record->fruitKinds = std::make_shared<FruitSet>(kFruitSets[index]);
        record->power3Pieces = 0;
        record->stars = 0;
        if (i < kTunedLevels) {
            record->targetScore = scores[index];
            record->frozenPieces = kFrozenPieceCounts[index];
            // Level 1 alone starts open; the branch for later levels locks without a test.
            record->locked = i != 0;
            // Index 16 is level 17. Levels 1 to 16 leave these two fields as LevelRecord
            // initialises them.
            if (i >= 16) {
                record->power1Pieces = 1;
                record->power2Pieces = 3;
            }
        } else {
            record->frozenPieces = 5;
            record->locked = true;
            // Carries on the tuned scores without a jump: level 22 (i = 21) gets 2500 + 2100 -
            // 2000 = 2600, and level 84 gets 8800. Changing the last tuned score shifts all of
            // these.
            record->targetScore = scores[kTunedLevels - 1] + 100 * i - 2000;
            record->power1Pieces = 1;
            record->power2Pieces = 3;
        }
        records.push_back(std::move(record));
    }
    return records;
}

void writeDefaultLevelFile(const std::filesystem::path& dataFolder) {
    // Has to come before save, which does not create the folder itself.
    std::filesystem::create_directories(levelFileFolder(dataFolder));
    LevelFile file;
    file.path = levelFilePath(dataFolder);
    file.records = buildDefaultLevels();
    file.save();
}

bool ensureLevelFile(const std::filesystem::path& dataFolder) {
    // Only existence is tested, not content, so a damaged file is kept and shows up when it is
    // loaded.
    if (std::filesystem::exists(levelFilePath(dataFolder))) {
        return false;
    }
    writeDefaultLevelFile(dataFolder);
    return true;
}

}  // namespace orchard::game
