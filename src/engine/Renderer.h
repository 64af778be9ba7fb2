#pragma once
// Base of components that draw in the world: sprites here, text widgets in the
// SDL2 front end. The engine draws every enabled renderer of an active object
// each frame, ordered by sortingOrder, then farther (larger world z) first,
// then creation order.

#include "engine/Component.h"

namespace orchard::engine {

class RenderBackend;

class Renderer : public Component {
public:
    int sortingOrder = 0;

    /// Issues this renderer's draw calls.
    virtual void render(RenderBackend& backend) const = 0;
};

}  // namespace orchard::engine
