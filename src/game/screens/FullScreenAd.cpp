#include "game/screens/FullScreenAd.h"

namespace orchard::game {

void ShowFullScreenAd() {}

}  // namespace orchard::game
