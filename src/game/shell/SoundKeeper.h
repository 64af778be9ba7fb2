#pragma once
// The one scene object kept alive across all scene loads: the object that
// carries the sound effects' audio. The sound flag itself is the session's.

#include "engine/Component.h"
#include "engine/ObjectHandle.h"

namespace orchard::game {

class SoundKeeper : public engine::Component {
public:
    /// Registration: the first instance keeps its object across scene loads;
    /// any later instance destroys its own object.
    void awake() override;
};

}  // namespace orchard::game
