#pragma once
// Our 2D engine: one frame loop driving scene objects and their components.
//
// Frame order (Engine::frame), kept exactly:
//   1. input               the events fed since the last frame become this
//                          frame's input; game time advances by the frame time,
//                          unless an overlay covers the screen
//                          (Overlay::holdsGameClock: then the frame is held,
//                          game time stands still, see Time.h)
//   1b. overlays and       each overlay steps (Overlay::step, the last added
//       services           first) with the wall-clock frame duration and may
//                          take this frame's input; then the steps of the
//                          app's services run in the order added
//                          (Services::addStep), the one point where what
//                          their threads finished reaches the game
//   2. pending scene switch a scene requested during the last frame replaces
//                          the current one (survivors kept); its objects wake
//   3. start steps due     start() of every component that has not started and
//                          whose object is active (also those made during this step)
//   4. per-frame steps     update() of every started component of an active object
//   5. physics             the fixed steps this frame calls for (0.02 s each);
//                          after each step, the begin-contact callbacks
//   6. timed routines and  routines whose wait is over go on; objects whose
//      timed removals      timed removal is due, and every object destroyed
//                          since the last frame, are destroyed (the one point
//                          where destruction is applied)
//   7. drawing             sprite and other renderers back to front, then the
//                          immediate-mode pass (onDraw), then the overlays in
//                          the order added, then the notices (Toasts) above all
//   8. present
// Everything runs on the calling thread; nothing is locked here (a service
// with a thread of its own carries its results to its step at 1b).
//
// A component step (any of the calls above, or a routine) that throws a
// std::exception ends there: the failure is logged with the object, the
// component and the step, and the frame goes on with the next component.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameContext.h"
#include "engine/Input.h"
#include "engine/Overlay.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
#include "engine/Routines.h"
#include "engine/SceneManager.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/Toasts.h"
#include "engine/World.h"

namespace orchard::platform {
class Preferences;
}

namespace orchard::engine {

class AudioBackend;
class RenderBackend;
class Renderer;

struct EngineConfig {
    /// Folder holding scenes/, sprites/ and sounds/.
    std::filesystem::path assetsRoot;
    std::uint32_t randomSeed = 1;
    int screenWidth = 540;
    int screenHeight = 960;
    /// The application's persistent data folder (preferences, level list file).
    std::filesystem::path dataFolder;
};

class Engine {
public:
    /// The backends and the preferences are not owned and must outlive the
    /// engine. `preferences` may be null (then components see none); when
    /// they were damaged, their notice is the first toast.
    Engine(EngineConfig config, RenderBackend& render, AudioBackend& audio,
           platform::Preferences* preferences = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs one frame of `deltaSeconds` game time, in the order above.
    /// @throws SceneError when a requested scene cannot be loaded.
    void frame(float deltaSeconds);

    ComponentRegistry& registry() { return registry_; }
    World& world() { return *world_; }
    SceneManager& scenes() { return scenes_; }
    PhysicsWorld& physics() { return physics_; }
    Routines& routines() { return routines_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Camera& camera() { return camera_; }
    const Assets& assets() const { return assets_; }
    RenderBackend& render() { return render_; }
    AudioBackend& audio() { return audio_; }
    platform::Preferences* preferences() { return preferences_; }
    /// The notices for the player (engine::ui::showToast queues one).
    Toasts& toasts() { return toasts_; }
    /// The application's persistent data folder, as the front end gave it.
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    /// What the app installed for the whole run, reached by type, and their
    /// steps at 1b.
    Services& services() { return services_; }
    /// Lays `overlay` above the scene and the overlays added before it; the
    /// engine keeps it until it is destroyed.
    void addOverlay(std::unique_ptr<Overlay> overlay) { overlays_.push_back(std::move(overlay)); }

    /// The game's state for this engine's run, shared with whoever made it
    /// (the app, a test); null until the game installs one.
    void setGame(std::shared_ptr<GameContext> game) { game_ = std::move(game); }
    GameContext* game() { return game_.get(); }

    /// Asks the front end to end the application after this frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Takes back a quit asked for: for a front end that cannot end the
    /// application there (a browser page that is its tab's first), the game
    /// goes on where it was.
    void cancelQuit() { quitRequested_ = false; }

private:
    void switchScene(const std::string& name);
    void draw();
    /// World height of the active NoticePlace that is last in the scene's order, if any.
    std::optional<float> noticePlace() const;

    ComponentRegistry registry_;
    Assets assets_;
    Time time_;
    Input input_;
    Random random_;
    Camera camera_;
    PhysicsWorld physics_;
    Routines routines_;
    SceneManager scenes_;
    Toasts toasts_;
    RenderBackend& render_;
    AudioBackend& audio_;
    platform::Preferences* preferences_;
    std::filesystem::path dataFolder_;
    Services services_;
    std::vector<std::unique_ptr<Overlay>> overlays_;
    // Declared before the world, so destroyed after it: no component's
    // destruction step finds the game state gone.
    std::shared_ptr<GameContext> game_;
    std::unique_ptr<World> world_;
    bool quitRequested_ = false;

    /// A renderer to draw this frame, with what places it in the draw order.
    struct DrawEntry {
        const Renderer* renderer;
        int sortingOrder;
        float depth;
        friend bool operator==(const DrawEntry&, const DrawEntry&) = default;
    };
    /// The visible renderers of the last sort, in registration order; that
    /// sort's result; and this frame's list being gathered.
    std::vector<DrawEntry> drawInput_;
    std::vector<DrawEntry> drawOrder_;
    std::vector<DrawEntry> drawScratch_;
};

}  // namespace orchard::engine
