#pragma once
// Short-lived copies of scene templates: sounds and effects that show once
// and are removed after a fixed time.

#include "engine/ObjectHandle.h"

namespace orchard::engine {
class GameObject;
}

namespace orchard::game {

/// How long the short-lived copies stay, in seconds of game time.
inline constexpr float kClearedPieceLifetime = 0.5f;
inline constexpr float kSoundLifetime = 1.2f;
inline constexpr float kBonusEffectLifetime = 0.7f;
inline constexpr float kEndOfLevelSoundLifetime = 2.7f;

/// A copy of `original` at the template's own placement, removed after
/// `lifetimeSeconds` of game time. Sounds and effects are looks only, so a
/// missing template (null) shows nothing and the caller goes on as usual.
void spawnTimedCopy(const engine::GameObject* original, float lifetimeSeconds);
/// The same for a template reference.
void spawnTimedCopy(const engine::ObjectHandle& original, float lifetimeSeconds);

}  // namespace orchard::game
