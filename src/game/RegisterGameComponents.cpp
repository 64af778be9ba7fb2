#include "game/RegisterGameComponents.h"

#include "engine/ComponentRegistry.h"
#include "game/ads/Ads.h"
#include "game/ads/Ads_Script.h"
#include "game/ads/AdsBanner.h"
#include "game/ads/AdsCalling.h"
#include "game/ads/AdServiceScript.h"
#include "game/board/LevelNumbers.h"
#include "game/board/Piece.h"
#include "game/board/Spawner.h"
#include "game/cashout/CashOutLink.h"
#include "game/cashout/SmtpMailSender.h"
#include "game/core/GameOver.h"
#include "game/core/GlobalValues.h"
#include "game/core/Scores.h"
#include "game/core/touchSceen.h"
#include "game/levelmap/Data.h"
#include "game/levelmap/MapInf.h"
#include "game/levelmap/selectMapMove.h"
#include "game/screens/GameOverUI.h"
#include "game/screens/PauseScrips.h"
#include "game/screens/WelcomeUI.h"
#include "game/screens/WinUI.h"
#include "game/shell/BackKey.h"
#include "game/shell/Fading.h"
#include "game/shell/loadingwait.h"
#include "game/shell/Screenresuluton.h"
#include "game/shell/TraverseScreenScript.h"

namespace orchard::game {

void registerGameComponents(engine::ComponentRegistry& registry) {
    registry.add<GlobalValues>("GlobalValues");
    registry.add<touchSceen>("touchSceen");
    registry.add<Scores>("Scores");
    registry.add<GameOver>("GameOver");
    registry.add<Spawner>("fruitSpawn");
    registry.add<Piece>("Fruit");
    registry.add<LevelNumbers>("NumberShow");
    registry.add<TraverseScreenScript>("TraverseScreenScript");
    registry.add<WelcomeUI>("WelcomeUI");
    registry.add<PauseScrips>("PauseScrips");
    registry.add<GameOverUI>("GameOverUI");
    registry.add<WinUI>("WinUI");
    registry.add<MapInf>("MapInf");
    registry.add<Data>("Data");
    registry.add<selectMapMove>("selectMapMove");
    registry.add<loadingwait>("loadingwait");
    registry.add<Fading>("Fading");
    registry.add<Screenresuluton>("Screenresuluton");
    registry.add<Ads>("Ads");
    registry.add<Ads_Script>("Ads_Script");
    registry.add<AdServiceScript>("AdServiceScript");
    registry.add<AdsCalling>("AdsCalling");
    registry.add<AdsBanner>("AdsBanner");
    registry.add<SmtpMailSender>("SmtpMailSender");
    registry.add<CashOutLink>("CashOutLink");
    registry.add<BackKey>("BackKey");
}

}  // namespace orchard::game
