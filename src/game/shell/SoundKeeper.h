#pragma once
// The one scene object kept alive across all scene loads, registered in the
// session as its sound keeper. The sound flag itself is the session's `sound`.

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
