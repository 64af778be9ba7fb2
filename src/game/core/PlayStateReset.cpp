/*
 * Puts static state shared across the game back to fixed starting values, so one test's level,
 * chain or settings cannot leak into the next. It assigns fields only: handle lists are emptied
 * without destroying the objects they refer to.
 */
#include "game/core/PlayStateReset.h"

#include "game/ads/Ads_Script.h"
#include "game/board/fruitSpawn.h"
#include "game/core/GlobalValues.h"
#include "game/core/PlayStateFirstValues.h"
#include "game/levels/Data.h"
#include "game/levels/selectMapMove.h"
#include "game/screens/PauseScrips.h"
#include "game/shell/TraverseScreenScript.h"

namespace orchard::game {

void resetPlayStateForTests() {
    GlobalValues::adsActive = false;
    GlobalValues::removeAds = 0;
    GlobalValues::bannerID1.clear();
    GlobalValues::bannerID2.clear();
    GlobalValues::interstitialID.clear();
    GlobalValues::videoID.clear();
    GlobalValues::FreezeFruit = 0;
    GlobalValues::TypePower1 = 0;
    GlobalValues::TypePower2 = 0;
    GlobalValues::TypePower3 = 0;
    // Makes a new set because the pointer may refer to a level record's own set; writing the first
    // kinds through it would change that record.
    GlobalValues::FruitCollect = std::make_shared<FruitSet>(kFirstFruitCollect);
    GlobalValues::LimitTime = 0.0f;
    GlobalValues::level = kFirstLevel;
    GlobalValues::TargetScore = 0;
    GlobalValues::Score = 0;
    GlobalValues::BestScore = 0;
    GlobalValues::Stars = 0;
    // Drops this reference to the level list; Data::maps is released separately below.
    GlobalValues::Maps.reset();
    GlobalValues::FruitMap.clear();
    GlobalValues::FruitSelect.clear();
    GlobalValues::Lines.clear();
    GlobalValues::isPause = false;
    GlobalValues::isGameoverUI = false;
    GlobalValues::isWinUI = false;
    GlobalValues::Countdown = 0.0f;
    GlobalValues::cdstart = false;

    fruitSpawn::DestroyListPos.clear();

    Data::maps.reset();
    selectMapMove::CurrentLvl = 0;
    Ads_Script::current.reset();
    Ads_Script::Interstitial_Shown = false;
    Ads_Script::Reward_Video_Shown = false;
    Ads_Script::Hide_Banner = false;
    Ads_Script::DontShowOnLoad1 = false;
    // Starts out true, unlike the other flags reset here.
    Ads_Script::DontShowOnLoad2 = true;

    TraverseScreenScript::traverScreen.reset();
    TraverseScreenScript::isMusic = false;
    PauseScrips::MoreGamesUrl.clear();
}

}  // namespace orchard::game
