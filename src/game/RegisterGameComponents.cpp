/*
 * Binds the names used in scene files to the C++ component classes, one add() call per pair. The
 * registry is the caller's, and nothing is kept here between calls.
 */
#include "game/RegisterGameComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/ads/AdController.h"
#include "game/ads/AdNetworkClient.h"
#include "game/ads/AdsStarter.h"
#include "game/ads/InterstitialCall.h"
#include "game/ads/SceneBanners.h"
#include "game/board/LevelNumbers.h"
#include "game/board/Piece.h"
#include "game/board/Spawner.h"
#include "game/cashout/CashOutButton.h"
#include "game/cashout/CashOutForm.h"
#include "game/core/ChainInput.h"
#include "game/core/LevelClock.h"
#include "game/core/LevelSetup.h"
#include "game/core/ScoreEffects.h"
#include "game/levelmap/LevelMap.h"
#include "game/levelmap/LevelMapPager.h"
#include "game/levelmap/LevelNode.h"
#include "game/screens/GameOverPanel.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/WelcomeScreen.h"
#include "game/screens/WinPanel.h"
#include "game/shell/BackKey.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/ScreenFade.h"
#include "game/shell/ScreenFit.h"
#include "game/shell/SoundKeeper.h"

namespace orchard::game {

// The string is the key and the template argument the class behind it. The two often differ, so
// look a component up here before searching the code for its scene name.
void registerGameComponents(engine::ComponentRegistry& registry) {
    registry.add<LevelSetup>("GlobalValues");
    // Scene names are data: the spelling has to stay exactly as the scene files have it, however
    // odd.
    registry.add<ChainInput>("touchSceen");
    registry.add<ScoreEffects>("Scores");
    // "GameOver" is the clock; the panel is registered as "GameOverUI" below.
    registry.add<LevelClock>("GameOver");
    registry.add<Spawner>("fruitSpawn");
    registry.add<Piece>("Fruit");
    registry.add<LevelNumbers>("NumberShow");
    registry.add<SoundKeeper>("TraverseScreenScript");
    registry.add<WelcomeScreen>("WelcomeUI");
    registry.add<PauseMenu>("PauseScrips");
    registry.add<GameOverPanel>("GameOverUI");
    registry.add<WinPanel>("WinUI");
    registry.add<LevelNode>("MapInf");
    registry.add<LevelMap>("Data");
    registry.add<LevelMapPager>("selectMapMove");
    registry.add<LoadingScreen>("loadingwait");
    registry.add<ScreenFade>("Fading");
    registry.add<ScreenFit>("Screenresuluton");
    registry.add<AdsStarter>("Ads");
    // "Ads_Script" is the controller, a different component from the starter under "Ads".
    registry.add<AdController>("Ads_Script");
    registry.add<AdNetworkClient>("AdServiceScript");
    registry.add<InterstitialCall>("AdsCalling");
    registry.add<SceneBanners>("AdsBanner");
    // This name selects the cash-out form.
    registry.add<CashOutForm>("SmtpMailSender");
    registry.add<CashOutButton>("CashOutLink");
    registry.add<BackKey>("BackKey");
}

}  // namespace orchard::game
