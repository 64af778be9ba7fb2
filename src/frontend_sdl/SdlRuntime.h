#pragma once
// SDL's process-wide set-up: video, events, timer, SDL_image and SDL_ttf are
// started while a SdlRuntime lives. Audio is started separately by AudioDevice,
// because a machine without sound must still run the game. SDL's own log
// messages go to the game's log, prefixed "sdl: ".

namespace orchard::sdl {

/// One at a time per process (SDL_image keeps no count of its users).
class SdlRuntime {
public:
    /// @throws NoDisplayError when no video device is available;
    /// @throws SdlError when SDL_image or SDL_ttf cannot start.
    SdlRuntime();
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;
};

}  // namespace orchard::sdl
