/*
 * Collects the engine's calls to test components in one log shared by the whole process, and
 * prepares apps that run on the fixture scenes. Recorder appends an event name and its tag, and
 * tests check order and number through callLog, logIndex and logCount. fixtureOptions empties the
 * log and passes on registerTestComponents, so calling it again discards what an earlier app
 * logged.
 */
#include "Recorder.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ComponentRegistry.h"
#include "engine/Contact.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

namespace orchard::engine::test {

std::vector<std::string>& callLog() {
    static std::vector<std::string> log;
    return log;
}

int logIndex(const std::string& line) {
    const auto& log = callLog();
    const auto found = std::find(log.begin(), log.end(), line);
    return found == log.end() ? -1 : static_cast<int>(found - log.begin());
}

int logCount(const std::string& line) {
    const auto& log = callLog();
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

void Recorder::awake() { callLog().push_back("awake " + tag); }

void Recorder::start() {
    callLog().push_back("start " + tag);
    // A delay of zero still starts the routine; only a negative one skips it.
    if (routineDelay >= 0.0f) startRoutine(waitThenLog());
}

void Recorder::update() {
    callLog().push_back("update " + tag);
    if (!loadSceneOnUpdate.empty()) scenes().load(loadSceneOnUpdate);
}
void Recorder::onDraw(DrawContext&) { callLog().push_back("draw " + tag); }

// The suffix changes the whole line, so a search for the plain contact text does not match a
// callback that came during the physics step.
void Recorder::onCollisionEnter(const Contact& contact) {
    callLog().push_back("contact " + tag + " with " + contact.other().name() +
                        (physics().isStepping() ? " inside step" : ""));
}

void Recorder::onSceneLoaded() { callLog().push_back("sceneLoaded " + tag); }
void Recorder::onDestroy() { callLog().push_back("destroy " + tag); }

// The coroutine reads tag and routineDelay through this as it runs, so it must not be resumed once
// the Recorder is gone.
Routine Recorder::waitThenLog() {
    callLog().push_back("routine begins " + tag);
    co_await wait(routineDelay);
    callLog().push_back("routine " + tag);
}

// The first keeper stays, a different one destroys its own object while the kept one lives, and
// the kept object waking again does nothing.
void Keeper::awake() {
    // A handle, so that a keeper of an engine from an earlier test reads as gone.
    static ObjectHandle kept;
    if (!kept) {
        gameObject().keepAcrossSceneLoads();
        kept = gameObject().handle();
    } else if (kept != gameObject().handle()) {
        world().destroy(gameObject());
    }
}

void registerTestComponents(ComponentRegistry& registry) {
    registry.add<Recorder>("Recorder");
    registry.add<Keeper>("Keeper");
}

Recorder& addRecorder(World& world, const std::string& tag, float routineDelay) {
    auto& recorder = world.createObject(tag).addComponent<Recorder>();
    // Set only after addComponent returns; anything logged during that call would carry an empty
    // tag.
    recorder.tag = tag;
    recorder.routineDelay = routineDelay;
    return recorder;
}

GameObject& objectNamed(World& world, const std::string& name) {
    for (GameObject* object : world.objects())
        if (object->name() == name) return *object;
    throw std::runtime_error("no object named " + name);
}

headless::HeadlessOptions fixtureOptions(const std::string& firstScene) {
    callLog().clear();
    headless::HeadlessOptions options;
    options.assetsRoot = headless::repositoryAssets().parent_path() / "tests" / "fixtures";
    options.firstScene = firstScene;
    options.registerComponents = registerTestComponents;
    return options;
}

}  // namespace orchard::engine::test
