#include "FirstPlayState.h"

#include <gtest/gtest.h>

#include "game/session/GameSession.h"

namespace orchard::game::test {

void expectFirstPlayState(const GameSession& game) {
    EXPECT_FALSE(game.ads.adsObjectMade);
    EXPECT_EQ(game.ads.removeAds, 0);
    EXPECT_EQ(game.ads.bannerUnit1, "");
    EXPECT_EQ(game.ads.bannerUnit2, "");
    EXPECT_EQ(game.ads.interstitialUnit, "");
    EXPECT_EQ(game.ads.videoUnit, "");
    EXPECT_EQ(game.play.FreezeFruit, 0);
    EXPECT_EQ(game.play.TypePower1, 0);
    EXPECT_EQ(game.play.TypePower2, 0);
    EXPECT_EQ(game.play.TypePower3, 0);
    ASSERT_TRUE(game.play.FruitCollect);
    EXPECT_EQ(*game.play.FruitCollect, (FruitSet{1, 2, 3, 4, 8}));
    EXPECT_EQ(game.play.LimitTime, 0.0f);
    EXPECT_EQ(game.play.level, 1);
    EXPECT_EQ(game.play.TargetScore, 0);
    EXPECT_EQ(game.play.Score, 0);
    EXPECT_EQ(game.play.BestScore, 0);
    EXPECT_EQ(game.play.Stars, 0);
    EXPECT_FALSE(game.play.Maps);
    EXPECT_TRUE(game.play.FruitMap.empty());
    EXPECT_TRUE(game.play.FruitSelect.empty());
    EXPECT_TRUE(game.play.Lines.empty());
    EXPECT_FALSE(game.play.isPause);
    EXPECT_FALSE(game.play.isGameoverUI);
    EXPECT_FALSE(game.play.isWinUI);
    EXPECT_EQ(game.play.Countdown, 0.0f);
    EXPECT_FALSE(game.play.cdstart);
    EXPECT_TRUE(game.refills.empty());
    EXPECT_FALSE(game.soundKeeper);
    EXPECT_FALSE(game.sound);
}

}  // namespace orchard::game::test
