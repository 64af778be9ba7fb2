#include "game/RegisterGameComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/WidgetComponents.h"
#include "game/board/Fruit.h"
#include "game/board/NumberShow.h"
#include "game/board/fruitSpawn.h"
#include "game/core/GameOver.h"
#include "game/core/GlobalValues.h"
#include "game/core/Scores.h"
#include "game/core/touchSceen.h"
#include "game/shell/Fading.h"
#include "game/shell/Screenresuluton.h"
#include "game/shell/TraverseScreenScript.h"
#include "game/shell/loadingwait.h"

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
    registry.add<loadingwait>("loadingwait");
    registry.add<Fading>("Fading");
    registry.add<Screenresuluton>("Screenresuluton");
}

}  // namespace orchard::game
