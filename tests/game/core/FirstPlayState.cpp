#include "FirstPlayState.h"

#include <gtest/gtest.h>

#include "game/board/fruitSpawn.h"
#include "game/core/GlobalValues.h"
#include "game/shell/TraverseScreenScript.h"

namespace orchard::game::test {

void expectFirstPlayState() {
    EXPECT_FALSE(GlobalValues::adsActive);
    EXPECT_EQ(GlobalValues::removeAds, 0);
    EXPECT_EQ(GlobalValues::bannerID1, "");
    EXPECT_EQ(GlobalValues::bannerID2, "");
    EXPECT_EQ(GlobalValues::interstitialID, "");
    EXPECT_EQ(GlobalValues::videoID, "");
    EXPECT_EQ(GlobalValues::FreezeFruit, 0);
    EXPECT_EQ(GlobalValues::TypePower1, 0);
    EXPECT_EQ(GlobalValues::TypePower2, 0);
    EXPECT_EQ(GlobalValues::TypePower3, 0);
    ASSERT_TRUE(GlobalValues::FruitCollect);
    EXPECT_EQ(*GlobalValues::FruitCollect, (FruitSet{1, 2, 3, 4, 8}));
    EXPECT_EQ(GlobalValues::LimitTime, 0.0f);
    EXPECT_EQ(GlobalValues::level, 1);
    EXPECT_EQ(GlobalValues::TargetScore, 0);
    EXPECT_EQ(GlobalValues::Score, 0);
    EXPECT_EQ(GlobalValues::BestScore, 0);
    EXPECT_EQ(GlobalValues::Stars, 0);
    EXPECT_FALSE(GlobalValues::Maps);
    EXPECT_TRUE(GlobalValues::FruitMap.empty());
    EXPECT_TRUE(GlobalValues::FruitSelect.empty());
    EXPECT_TRUE(GlobalValues::Lines.empty());
    EXPECT_FALSE(GlobalValues::isPause);
    EXPECT_FALSE(GlobalValues::isGameoverUI);
    EXPECT_FALSE(GlobalValues::isWinUI);
    EXPECT_EQ(GlobalValues::Countdown, 0.0f);
    EXPECT_FALSE(GlobalValues::cdstart);
    EXPECT_TRUE(fruitSpawn::DestroyListPos.empty());
    EXPECT_FALSE(TraverseScreenScript::traverScreen);
    EXPECT_FALSE(TraverseScreenScript::isMusic);
}

}  // namespace orchard::game::test
