#pragma once
// The sound-effects flag that every sound of the game reads first, and the
// one scene object kept alive across all scene loads.

#include "engine/Component.h"
#include "engine/ObjectHandle.h"

namespace orchard::game {

class TraverseScreenScript : public engine::Component {
public:
    /// The registered instance, whose object survives scene loads. Reads empty
    /// once that object is gone (for instance with the engine that made it).
    static engine::ComponentHandle<TraverseScreenScript> traverScreen;
    /// Sound effects on. Written only by the welcome and pause screens.
    static bool isMusic;

    /// Registration: the first instance keeps its object across scene loads;
    /// any later instance destroys its own object.
    void awake() override;
};

}  // namespace orchard::game
