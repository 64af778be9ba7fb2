/*
 * Queues screen textures during the drawing pass and hands them to the backend at the end; each
 * entry copies the sprite's name, so the Sprite passed in need not outlive the call.
 */
#include "engine/DrawContext.h"

#include <algorithm>

namespace orchard::engine {

void DrawContext::drawTexture(const Sprite& sprite, const ScreenRect& rect, const Color& color, int depth) {
    queued_.push_back(Queued{sprite.name, rect, color, depth});
}

void DrawContext::flush(RenderBackend& backend) {
    // Lower depth is drawn above, so it goes last.
    std::stable_sort(queued_.begin(), queued_.end(),
                     [](const Queued& x, const Queued& y) { return x.depth > y.depth; });
    for (const Queued& q : queued_) backend.drawScreenTexture(q.sprite, q.rect, q.color, q.depth);
    queued_.clear();
}

}  // namespace orchard::engine
