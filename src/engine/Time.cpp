/*
 * Clamps the frame's duration and adds it to game time, or adds 0 when held; the frame count rises
 * either way.
 */
#include "engine/Time.h"

#include <algorithm>

namespace orchard::engine {

void Time::beginFrame(float deltaSeconds, bool held) {
    frameDuration_ = std::clamp(deltaSeconds, 0.0f, kMaximumDeltaTime);
    held_ = held;
    deltaTime_ = held ? 0.0f : frameDuration_;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace orchard::engine
