#pragma once
// The sound-effects flag that every sound of the game reads first, and the
// one scene object kept alive across all scene loads.

#include "engine/Component.h"
#include "engine/ObjectHandle.h"

namespace orchard::game {

class TraverseScreenScript : public engine::Component {
public:
    /// Registration: the first instance keeps its object across scene loads;
    /// any later instance destroys its own object.
    void awake() override;
};

}  // namespace orchard::game
