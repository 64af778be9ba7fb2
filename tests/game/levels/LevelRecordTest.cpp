/*
 * Checks that two default-constructed records start zeroed and unlocked, each with a separate
 * fruit array.
 */
#include "game/levels/LevelRecord.h"

#include <gtest/gtest.h>

namespace orchard::game {
namespace {

TEST(LevelRecord, ConstructsZeroedWithAFruitsArrayOfItsOwn) {
    const LevelRecord first;
    const LevelRecord second;
    // Stops the test on a null pointer, which the next line would dereference.
    ASSERT_TRUE(first.fruitKinds);
    EXPECT_EQ(*first.fruitKinds, (FruitSet{0, 0, 0, 0, 0}));
    EXPECT_NE(first.fruitKinds, second.fruitKinds);
    EXPECT_EQ(first.level + first.targetScore + first.frozenPieces + first.power1Pieces + first.power2Pieces +
                  first.power3Pieces + first.stars + first.highScore,
              0);
    EXPECT_EQ(first.timeLimit, 0.0f);
    EXPECT_FALSE(first.locked);
}

}  // namespace
}  // namespace orchard::game
