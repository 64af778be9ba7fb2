#pragma once
// Test components: Recorder writes every engine call it receives to one shared
// log, so tests can check what ran and in which order.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/FieldList.h"
#include "headless/HeadlessApp.h"

namespace orchard::engine::test {

/// The shared call log, emptied by fixtureOptions for each new app.
std::vector<std::string>& callLog();
/// Position of the first log line equal to `line`, or -1.
int logIndex(const std::string& line);
/// Number of log lines equal to `line`.
int logCount(const std::string& line);

class Recorder : public Component {
public:
    std::string tag;
    /// Starts a routine in start() that waits this long (negative: none).
    float routineDelay = -1.0f;
    /// Requests this scene in every frame step (empty: none).
    std::string loadSceneOnUpdate;

    static void describe(FieldList<Recorder>& fields) {
        fields.field("tag", &Recorder::tag)
            .field("routineDelay", &Recorder::routineDelay)
            .field("loadSceneOnUpdate", &Recorder::loadSceneOnUpdate);
    }

    void awake() override;
    void start() override;
    void update() override;
    void onDraw(DrawContext&) override;
    void onCollisionEnter(const Contact& contact) override;
    void onSceneLoaded() override;
    void onDestroy() override;

private:
    Routine waitThenLog();
};

/// Keeps the first object it wakes on alive across scene loads and removes
/// later copies at once, as the game's lasting sound object does.
class Keeper : public Component {
public:
    void awake() override;
};

/// Registers Recorder and Keeper under their names.
void registerTestComponents(ComponentRegistry& registry);

/// A new object `tag` with a Recorder tagged `tag` whose start step starts a
/// routine waiting `routineDelay` seconds.
Recorder& addRecorder(World& world, const std::string& tag, float routineDelay);

/// The first live object named `name`, active or not.
/// @throws std::runtime_error when there is none.
GameObject& objectNamed(World& world, const std::string& name);

/// A headless app on the fixture assets (tests/fixtures) with the test
/// components registered.
headless::HeadlessOptions fixtureOptions(const std::string& firstScene = "");

}  // namespace orchard::engine::test
