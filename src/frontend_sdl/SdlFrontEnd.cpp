/*
 * Holds the window, drawing, sound, preferences and engine together and drives them frame by
 * frame. A frame drains SDL's event queue into the engine's input before the engine runs, so input
 * acts in the frame that follows it. Size changes, from an event or from the caller, go through
 * followLayout, which keeps the window's mapping and the engine's camera in step. The clocked loop
 * adds only timing and the hidden state around frame().
 */
#include "frontend_sdl/SdlFrontEnd.h"

#include "engine/Engine.h"
#include "engine/ui/WidgetComponents.h"
#include "frontend_sdl/AudioDevice.h"
#include "frontend_sdl/EventTranslator.h"
#include "frontend_sdl/FramePacing.h"
#include "frontend_sdl/SdlRenderBackend.h"
#include "frontend_sdl/SdlRuntime.h"
#include "frontend_sdl/SdlWindow.h"
#include "platform/Preferences.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace orchard::sdl {

// Members in construction order: SDL first, the engine last, so that the
// engine goes (and stops its sounds) before the devices it draws and plays on.
struct SdlFrontEnd::Parts {
    // Later members use earlier ones while being built: render takes the window, and the engine
    // takes the viewport's size, render, audio and the preferences. Reordering the declarations
    // below would hand out members that do not exist yet.
    explicit Parts(const SdlFrontEndConfig& config)
        : window(WindowSettings{.width = config.windowWidth,
                                .height = config.windowHeight,
                                .vsync = config.vsync,
                                .keepsPicture = config.windowKeepsPicture}),
          render(window, config.assetsRoot / "sprites"),
          audio(engine::Assets(config.assetsRoot).soundsFolder(), AudioOpening::Later),
          preferences(platform::preferencesFile(config.dataFolder)),
          engine(engine::EngineConfig{.assetsRoot = config.assetsRoot,
                                      .randomSeed = config.seed,
                                      .screenWidth = window.mapping().viewport().width,
                                      .screenHeight = window.mapping().viewport().height,
                                      .dataFolder = config.dataFolder},
                 render, audio, &preferences) {
        followLayout();
    }

    // The window's layout is refreshed first because the camera takes its size from the mapping.
    // The whole frame is asked for because a picture made for the old layout cannot be patched.
    void followLayout() {
        window.refreshLayout();
        render.redrawNextFrame();
        engine.camera().setScreenSize(window.mapping().viewport().width, window.mapping().viewport().height);
    }

    SdlRuntime runtime;
    SdlWindow window;
    SdlRenderBackend render;
    AudioDevice audio;
    platform::Preferences preferences;
    engine::Engine engine;
    EventTranslator translator;
    bool windowInput = true;
    bool closed = false;
};

SdlFrontEnd::SdlFrontEnd(SdlFrontEndConfig config) : parts_(std::make_unique<Parts>(config)) {
    parts_->windowInput = config.windowInput;
    engine::ui::registerWidgetComponents(parts_->engine.registry());
    if (config.registerComponents) config.registerComponents(parts_->engine.registry());
}

// Defined here, where Parts is a complete type, as the unique_ptr needs in order to delete it.
SdlFrontEnd::~SdlFrontEnd() = default;

engine::Engine& SdlFrontEnd::engine() { return parts_->engine; }

// Empties the queue even after a close event. The closed flag is never reset, so later calls
// return false as well.
bool SdlFrontEnd::pumpEvents() {
    engine::Input& input = parts_->engine.input();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // The mapping is fetched for each event, so a pointer event that follows a size change in
        // the same batch already uses the new layout.
        const auto translated = parts_->translator.translate(event, parts_->window.mapping());
        if (!translated) continue;
        std::visit(
            [&](const auto& translatedEvent) {
                using Event = std::decay_t<decltype(translatedEvent)>;
                constexpr bool isInput = std::is_same_v<Event, PointerEvent> || std::is_same_v<Event, BackKeyEvent> ||
                                         std::is_same_v<Event, TextEvent> || std::is_same_v<Event, BackspaceEvent>;
                // Leaves only the visitor; the loop goes on with the next event. Without window
                // input the queue is still drained, and closing and resizing still get through.
                if (isInput && !parts_->windowInput) return;
                if constexpr (std::is_same_v<Event, PointerEvent>) {
                    const engine::Vec2 at{translatedEvent.position.x, translatedEvent.position.y};
                    if (translatedEvent.action == PointerAction::Down) input.feedPointerDown(at);
                    if (translatedEvent.action == PointerAction::Move) input.feedPointerMove(at);
                    if (translatedEvent.action == PointerAction::Up) input.feedPointerUp(at);
                } else if constexpr (std::is_same_v<Event, BackKeyEvent>) {
                    input.feedBackKey();
                } else if constexpr (std::is_same_v<Event, TextEvent>) {
                    input.feedText(translatedEvent.text);
                } else if constexpr (std::is_same_v<Event, BackspaceEvent>) {
                    input.feedText("\b");  // input fields read a backspace from the typed text
                } else if constexpr (std::is_same_v<Event, WindowChangedEvent>) {
                    parts_->followLayout();
                } else {
                    // Takes whatever event type has no branch above, so a new type needs its own
                    // branch or it will close the game.
                    parts_->closed = true;
                }
            },
            *translated);
    }
    return !parts_->closed;
}

bool SdlFrontEnd::frame(float deltaSeconds) {
    // Once the first picture is up: the sound drivers' probing can take a
    // tenth of a second. Sounds asked for in the first frame are skipped.
    if (parts_->render.presentCount() > 0) parts_->audio.open();
    // A close request ends the run here, before the engine takes another step.
    if (!pumpEvents()) return false;
    parts_->engine.frame(deltaSeconds);
    return !parts_->engine.quitRequested();
}

// Deltas run from one frame's start to the next, so drawing and resting both count as game time.
// At the first pass, last lies one nominal frame in the past, which avoids a delta near zero.
void SdlFrontEnd::runUntilClosed() {
    using std::chrono::duration;
    // The first frame counts as one nominal frame, as a counted run's do.
    PacingClock::time_point last = PacingClock::now() - std::chrono::duration_cast<PacingClock::duration>(
                                                            duration<double>(1.0 / kUnknownRefreshHz));
    while (true) {
        PacingState pacing;
        pacing.refreshHz = static_cast<double>(parts_->window.refreshRate());
        pacing.frameStart = PacingClock::now();
        pacing.hidden = parts_->window.hidden();
        if (pacing.hidden) {
            // No frames while nobody can see them; the time spent hidden is
            // not game time, as a phone's game stands still in the background.
            if (!pumpEvents()) return;
            const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(restAfterFrame(pacing));
            // With a null event SDL leaves what arrives in the queue, so the next pumpEvents still
            // sees it. An event ends the wait early, so the window reacts to being shown again
            // without sitting out the rest.
            SDL_WaitEventTimeout(nullptr, static_cast<int>(rest.count()));
            // Without this, the first visible frame's delta would span the whole time hidden.
            last = PacingClock::now();
            continue;
        }
        const float delta = duration<float>(pacing.frameStart - last).count();
        last = pacing.frameStart;
        if (!frame(delta)) return;
        // Taken after the frame's work, so that the rest can be reckoned from both its start and
        // its end.
        pacing.now = PacingClock::now();
        std::this_thread::sleep_for(restAfterFrame(pacing));
    }
}

void SdlFrontEnd::saveNextFrame(std::filesystem::path file) { parts_->render.saveNextFrame(std::move(file)); }

void SdlFrontEnd::redrawNextFrame() { parts_->render.redrawNextFrame(); }

// Follows the layout at once, so the next frame has the new size even before SDL reports the
// change.
void SdlFrontEnd::resizeWindow(int width, int height) {
    parts_->window.resize(width, height);
    parts_->followLayout();
}

int SdlFrontEnd::presentCount() const { return parts_->render.presentCount(); }

bool SdlFrontEnd::audioAvailable() const { return parts_->audio.available(); }

}  // namespace orchard::sdl
