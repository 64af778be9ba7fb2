#pragma once
// The record of one level: what it asks of the player, what its board is made
// of, and the player's progress in it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace orchard::game {

/// The five fruit kinds of a level, kind numbers counting from 1.
using FruitSet = std::array<std::int32_t, 5>;

/// One level. Member order is the member order of the level list file, whose
/// stream calls this class `Map` and these members by their level-file names.
/// `fruitKinds` is shared, not copied: the play state takes the record's own array.
struct LevelRecord {
    std::int32_t level = 0;        ///< `Level`: level number, from 1; unique within a list
    std::int32_t targetScore = 0;  ///< `TargetScore`: score needed when the countdown runs out
    float timeLimit = 0.0f;        ///< `LimitTime`: countdown length, seconds
    /// `Fruits`: the five kinds. Never null; each record holds its own (files we write give each its own).
    std::shared_ptr<FruitSet> fruitKinds = std::make_shared<FruitSet>();
    std::int32_t frozenPieces = 0;  ///< `Freeze`: frozen pieces placed at the start
    std::int32_t power1Pieces = 0;  ///< `Power1`: power pieces of kind 1 placed at the start
    std::int32_t power2Pieces = 0;  ///< `Power2`: power pieces of kind 2 placed at the start
    std::int32_t power3Pieces = 0;  ///< `Power3`: power pieces of kind 3 placed at the start
    std::int32_t stars = 0;         ///< `Stars`: best rating earned, 0 to 3
    bool locked = false;            ///< `Locked`: true while the level cannot be started
    std::int32_t highScore = 0;     ///< `HightScore`: best score recorded
};

/// The level list, in level order. Records are shared: every holder of the list
/// sees changes made in place, and saving writes them.
using LevelList = std::vector<std::shared_ptr<LevelRecord>>;

}  // namespace orchard::game
