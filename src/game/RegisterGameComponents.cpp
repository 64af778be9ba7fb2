#include "game/RegisterGameComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/WidgetComponents.h"
#include "game/ads/AdServiceScript.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsCalling.h"
#include "game/ads/Ads_Script.h"
#include "game/board/Fruit.h"
#include "game/board/NumberShow.h"
#include "game/board/fruitSpawn.h"
#include "game/core/GameOver.h"
#include "game/core/GlobalValues.h"
#include "game/core/Scores.h"
#include "game/core/touchSceen.h"
#include "game/shell/TraverseScreenScript.h"

namespace orchard::game {

void registerGameComponents(engine::ComponentRegistry& registry) {
    // The game's scenes animate their effects with the engine's widgets.
    engine::ui::registerWidgetComponents(registry);
    registry.add<GlobalValues>("GlobalValues");
    registry.add<touchSceen>("touchSceen");
    registry.add<Scores>("Scores");
    registry.add<GameOver>("GameOver");
    registry.add<fruitSpawn>("fruitSpawn");
    registry.add<Fruit>("Fruit");
    registry.add<NumberShow>("NumberShow");
    registry.add<TraverseScreenScript>("TraverseScreenScript");
    registry.add<Ads>("Ads");
    registry.add<Ads_Script>("Ads_Script");
    registry.add<AdServiceScript>("AdServiceScript");
    registry.add<AdsCalling>("AdsCalling");
}

}  // namespace orchard::game
