#pragma once
// Something the app lays above the scene for the whole run: the engine steps
// it before the game (step 1b of the frame order in Engine.h), lets it take
// the frame's input, holds the game's clock while it covers the screen, and
// draws it above the scene and the immediate-mode pass, below the notices.
// The engine knows nothing of what an overlay shows.

#include "engine/RenderBackend.h"

namespace orchard::engine {

class AudioBackend;
class Input;

/// The screen in pixels (origin bottom left), as the camera has it.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

class Overlay {
public:
    Overlay() = default;
    virtual ~Overlay() = default;
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    /// Asked at step 1 of every frame: true while the overlay covers the
    /// screen. The whole frame is then held: game time stands still (Time.h).
    virtual bool holdsGameClock() const = 0;
    /// Step 1b, before the services' steps. `frameSeconds` is the frame's
    /// wall-clock duration (Time::frameDuration), which runs on in a held
    /// frame. Input the overlay takes it withholds from the game
    /// (Input::withhold); `audio` plays its sounds.
    virtual void step(Input& input, AudioBackend& audio, float frameSeconds, ScreenSize screen) = 0;
    /// Step 7, after the immediate-mode pass and before the notices.
    virtual void draw(RenderBackend& render, ScreenSize screen) const = 0;
};

}  // namespace orchard::engine
