/*
 * Reaches the engine's services through the owning object and its world, so none of these calls
 * may be made in a constructor, where object_ is still null.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace orchard::engine {

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

Engine& Component::engine() const { return object_->world().engine(); }
World& Component::world() const { return object_->world(); }
const Time& Component::time() const { return engine().time(); }
Input& Component::input() const { return engine().input(); }
Random& Component::random() const { return engine().random(); }
PhysicsWorld& Component::physics() const { return engine().physics(); }
SceneManager& Component::scenes() const { return engine().scenes(); }
Camera& Component::camera() const { return engine().camera(); }
platform::Preferences* Component::preferences() const { return engine().preferences(); }

void Component::startRoutine(Routine routine) { engine().routines().start(*this, std::move(routine)); }

// The deadline is fixed when wait() is called: at 12.5 s, wait(0.5) gives 13.0. Adding in double
// keeps short waits exact enough late in a long run.
WaitUntil Component::wait(float seconds) const {
    return WaitUntil{time().preciseTime() + static_cast<double>(seconds)};
}

}  // namespace orchard::engine
