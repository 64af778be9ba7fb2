#pragma once
// A small keyframe animation for effects: scale, opacity, offset and rotation
// over time, once or looping. It starts when its object appears (its first
// frame, and again each time the object is shown after being hidden).
//
// Keys are parallel lists: `times` (seconds from the start, increasing) and any
// of the tracks, each either empty (not animated) or one value per time.
// Between keys values are interpolated linearly; after the last key a single
// run holds the last values. Tracks are relative to the placement and opacity
// the object had when the animation started: scale multiplies, offset and
// rotation add, opacity multiplies the alpha of every sprite and text
// renderer of the object and its children.

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "engine/Math.h"
#include "engine/Transform.h"

#include <cstdint>
#include <vector>

namespace orchard::engine::ui {

class KeyframeAnimation : public Component {
public:
    std::vector<float> times;
    std::vector<Vec2> scales;
    std::vector<float> opacities;
    std::vector<Vec2> offsets;
    /// Degrees, counter-clockwise.
    std::vector<float> rotations;
    bool loop = false;

    static void describe(FieldList<KeyframeAnimation>& fields) {
        fields.field("times", &KeyframeAnimation::times)
            .field("scales", &KeyframeAnimation::scales)
            .field("opacities", &KeyframeAnimation::opacities)
            .field("offsets", &KeyframeAnimation::offsets)
            .field("rotations", &KeyframeAnimation::rotations)
            .field("loop", &KeyframeAnimation::loop);
    }

    /// Seconds into the animation (within one loop).
    float position() const { return position_; }
    /// Total length: the last key's time (0 without keys).
    float duration() const { return times.empty() ? 0.0f : times.back(); }
    /// Runs from the beginning again, from the placement and opacity that the
    /// object had when the animation first started.
    void restart();

    void start() override;
    void update() override;

private:
    struct Tinted {
        ObjectHandle object;
        Component* renderer = nullptr;
        float alpha = 1;
    };
    void check();
    void apply();
    void collectRenderers(GameObject& object);

    LocalTransform base_;
    std::vector<Tinted> tinted_;
    float elapsed_ = 0;
    float position_ = 0;
    std::uint64_t lastFrame_ = 0;
};

}  // namespace orchard::engine::ui
