#pragma once
// Reads a scene file (format in docs/scenes.md) into the World: objects with
// their children, components with their fields, and templates. References are
// bound after the whole file is read. Strict: any unknown name, wrong type,
// dangling or ambiguous reference or surplus array entry fails the load with
// one SceneError, and the objects made so far are removed again.

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace orchard::engine {

class GameObject;
class World;

/// Scene-wide settings a file may give.
struct SceneSettings {
    std::optional<Vec2> gravity;
    std::optional<Vec2> cameraPosition;
    std::optional<float> cameraOrthographicSize;
};

/// Builds the scene in `file` into `world`. The new objects are not woken; the
/// caller wakes them once the load has succeeded.
/// @returns the new root objects in file order, and the scene settings.
/// @throws SceneError (nothing of the file is left in `world` then).
struct LoadedScene {
    std::vector<GameObject*> roots;
    SceneSettings settings;
};
LoadedScene loadSceneFile(const std::filesystem::path& file, World& world);

}  // namespace orchard::engine
