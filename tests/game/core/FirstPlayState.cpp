/*
 * Compares a session with the values a run starts from, reading it without changing it. Most
 * checks are EXPECTs, so one call reports every field that differs; the single ASSERT ends the
 * function early.
 */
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
    EXPECT_EQ(game.play.frozenPieces, 0);
    EXPECT_EQ(game.play.areaPowerPieces, 0);
    EXPECT_EQ(game.play.linePowerPieces, 0);
    EXPECT_EQ(game.play.crossPowerPieces, 0);
    // Stops here when kinds is null, since the next check dereferences it. An ASSERT leaves only
    // this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(game.play.kinds);
    EXPECT_EQ(*game.play.kinds, (FruitSet{1, 2, 3, 4, 8}));
    EXPECT_EQ(game.play.timeLimit, 0.0f);
    EXPECT_EQ(game.play.level, 1);
    EXPECT_EQ(game.play.targetScore, 0);
    EXPECT_EQ(game.play.levelInPlay.score().points(), 0);
    EXPECT_EQ(game.play.bestScore, 0);
    EXPECT_EQ(game.play.stars, 0);
    EXPECT_FALSE(game.play.levels);
    EXPECT_TRUE(game.play.pieces.empty());
    EXPECT_TRUE(game.play.chain.empty());
    EXPECT_TRUE(game.play.segments.empty());
    EXPECT_EQ(game.play.secondsLeft, 0.0f);
    EXPECT_EQ(game.play.flow.phase(), model::Phase::CountingDown);
    EXPECT_TRUE(game.refills.empty());
    EXPECT_FALSE(game.soundKeeper);
    EXPECT_FALSE(game.sound);
}

}  // namespace orchard::game::test
