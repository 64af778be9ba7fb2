#include "game/levels/LevelRecord.h"

#include <gtest/gtest.h>

namespace orchard::game {
namespace {

TEST(LevelRecord, ConstructsZeroedWithAFruitsArrayOfItsOwn) {
    const LevelRecord first;
    const LevelRecord second;
    ASSERT_TRUE(first.Fruits);
    EXPECT_EQ(*first.Fruits, (FruitSet{0, 0, 0, 0, 0}));
    EXPECT_NE(first.Fruits, second.Fruits);
    EXPECT_EQ(first.Level + first.TargetScore + first.Freeze + first.Power1 + first.Power2 + first.Power3 +
                  first.Stars + first.HightScore,
              0);
    EXPECT_EQ(first.LimitTime, 0.0f);
    EXPECT_FALSE(first.Locked);
}

}  // namespace
}  // namespace orchard::game
