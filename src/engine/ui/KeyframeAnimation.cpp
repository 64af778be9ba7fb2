/*
 * Samples parallel key lists and writes the results to an object's local transform and to the
 * alpha of the renderers below it. start() validates the lists and records the starting transform
 * and alphas; update() then advances the clock and apply() writes the frame. Each frame is
 * computed from the recorded start, not from the previous frame, so errors do not build up over
 * loops or restarts.
 */
#include "engine/ui/KeyframeAnimation.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace orchard::engine::ui {

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// The value of `track` at `time`, keyed by `times` (both the same length, not empty).
template <class V>
V sample(const std::vector<float>& times, const std::vector<V>& track, float time) {
    // Also guarantees that upper_bound below gives at least index 1, so i - 1 is valid.
    if (time <= times.front()) return track.front();
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    if (after == times.end()) return track.back();
    const auto i = static_cast<std::size_t>(after - times.begin());
    const float span = times[i] - times[i - 1];
    // For times 0, 1, 3 and time 1.5, i is 2, span is 2 and the weight 0.25. Where two later keys
    // share a time, the second one's value applies from that time on, giving a jump.
    return lerp(track[i - 1], track[i], span > 0 ? (time - times[i - 1]) / span : 1.0f);
}

}  // namespace

// Empties whatever is malformed, since apply() skips empty lists; this upholds sample()'s
// equal-length precondition. Lists changed after start() are not checked again.
void KeyframeAnimation::check() {
    const auto fits = [this](std::size_t length, const char* track) {
        if (length == 0 || length == times.size()) return true;
        platform::logWarning("animation on \"" + gameObject().name() + "\": " + track + " has " +
                             std::to_string(length) + " keys for " + std::to_string(times.size()) +
                             " times; not animated");
        return false;
    };
    if (!fits(scales.size(), "scales")) scales.clear();
    if (!fits(opacities.size(), "opacities")) opacities.clear();
    if (!fits(offsets.size(), "offsets")) offsets.clear();
    if (!fits(rotations.size(), "rotations")) rotations.clear();
    // Equal neighbouring times pass; only a decrease is rejected, because the binary search in
    // sample() needs sorted keys.
    if (!std::is_sorted(times.begin(), times.end())) {
        platform::logWarning("animation on \"" + gameObject().name() + "\": times do not increase; not animated");
        times.clear();
    }
}

// Walks the subtree depth first. Children added after start() are not in the list and keep their
// own alpha.
void KeyframeAnimation::collectRenderers(GameObject& object) {
    for (const auto& component : object.components()) {
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(component.get())) {
            tinted_.push_back({object.handle(), sprite, sprite->color.a});
        } else if (auto* text = dynamic_cast<Text*>(component.get())) {
            tinted_.push_back({object.handle(), text, text->color.a});
        }
    }
    for (GameObject* child : object.children()) collectRenderers(*child);
}

void KeyframeAnimation::start() {
    check();
    // The transform and alphas must be recorded before restart(), whose apply() overwrites them.
    base_ = gameObject().local();
    collectRenderers(gameObject());
    restart();
}

void KeyframeAnimation::restart() {
    elapsed_ = 0;
    position_ = 0;
    lastFrame_ = time().frameCount();
    apply();
}

void KeyframeAnimation::update() {
    // A frame without an update means the object was hidden: it appears anew.
    if (time().frameCount() > lastFrame_ + 1) {
        // With lastFrame_ at 10, an update in frame 11 continues and one in frame 12 lands here.
        // restart() stores the current frame, so the next update continues normally.
        restart();
        return;
    }
    lastFrame_ = time().frameCount();
    elapsed_ += time().deltaTime();
    const float length = duration();
    // With length 2 and 5 seconds elapsed, a loop is at 1 and a single run stays at 2. The length
    // test keeps fmod from dividing by zero, which would give NaN.
    position_ = loop && length > 0 ? std::fmod(elapsed_, length) : std::min(elapsed_, length);
    apply();
}

void KeyframeAnimation::apply() {
    if (times.empty()) return;
    // Starting from the current transform leaves parts without a track as other code set them.
    LocalTransform local = gameObject().local();
    if (!scales.empty()) {
        const Vec2 scale = sample(times, scales, position_);
        local.scale = {base_.scale.x * scale.x, base_.scale.y * scale.y, base_.scale.z};
    }
    if (!offsets.empty()) {
        const Vec2 offset = sample(times, offsets, position_);
        local.position = {base_.position.x + offset.x, base_.position.y + offset.y, base_.position.z};
    }
    if (!rotations.empty()) local.rotation = base_.rotation + sample(times, rotations, position_);
    gameObject().setLocal(local);

    if (opacities.empty()) return;
    const float opacity = sample(times, opacities, position_);
    for (const Tinted& entry : tinted_) {
        if (!entry.object) continue;  // a child destroyed meanwhile
        // The cast reads the renderer itself, so it must follow the handle test above.
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(entry.renderer)) {
            sprite->color.a = entry.alpha * opacity;
        } else if (auto* text = dynamic_cast<Text*>(entry.renderer)) {
            text->color.a = entry.alpha * opacity;
        }
    }
}

}  // namespace orchard::engine::ui
