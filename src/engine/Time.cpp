#include "engine/Time.h"

#include <algorithm>

namespace orchard::engine {

void Time::beginFrame(float deltaSeconds) {
    deltaTime_ = std::clamp(deltaSeconds, 0.0f, kMaximumDeltaTime);
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace orchard::engine
