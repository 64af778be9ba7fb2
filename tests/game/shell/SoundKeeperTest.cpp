// The sound flag's keeper: the first registered object survives every scene
// load, later copies remove themselves.

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/World.h"
#include "game/shell/SoundKeeper.h"

namespace orchard::game::test {
namespace {

class SoundKeeper : public CoreTest {};

// The session's reference is tested before it is followed, so a missing registration ends the test
// at the ASSERT instead of following an empty reference.
TEST_F(SoundKeeper, TheFirstKeeperSurvivesReloadingItsOwnScene) {
    startApp("sound_keeper");
    const engine::GameObject* first = gameSession().soundKeeper ? &gameSession().soundKeeper->gameObject() : nullptr;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->survivesSceneLoads());

    loadScene("sound_keeper");
    loadScene("sound_keeper");

    EXPECT_EQ(countNamed("SoundEff"), 1);
    // The scene's ordinary object is replaced at each load, so a count of one shows that loads do
    // not pile up.
    EXPECT_EQ(countNamed("scenery"), 1);
    ASSERT_TRUE(gameSession().soundKeeper);
    // A count of one would also hold if each reload swapped in a fresh keeper; only the same
    // address proves that the first object stayed.
    EXPECT_EQ(&gameSession().soundKeeper->gameObject(), first);
}

TEST_F(SoundKeeper, AKeeperInAnotherSceneRemovesItself) {
    startApp("sound_keeper");
    loadScene("sound_keeper_other");
    EXPECT_EQ(countNamed("OtherKeeper"), 0);
    EXPECT_EQ(countNamed("SoundEff"), 1);
}

TEST_F(SoundKeeper, RegistrationLeavesTheSoundFlagAsItWas) {
    EXPECT_FALSE(gameSession().sound) << "off until the welcome screen sets it";
    startApp("sound_keeper");
    EXPECT_FALSE(gameSession().sound);
    gameSession().sound = true;
    loadScene("sound_keeper");
    EXPECT_TRUE(gameSession().sound);
}

TEST_F(SoundKeeper, ANewEngineRegistersItsOwnKeeper) {
    startApp("sound_keeper");
    // If the first engine's keeper still counted, OtherKeeper would remove itself here as it does
    // in AKeeperInAnotherSceneRemovesItself.
    startApp("sound_keeper_other");
    EXPECT_EQ(countNamed("OtherKeeper"), 1) << "the keeper of the engine that is gone no longer counts";
}

}  // namespace
}  // namespace orchard::game::test
