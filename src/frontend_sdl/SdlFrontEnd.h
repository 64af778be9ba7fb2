#pragma once
// Our engine in a real window: SDL set-up, the window, drawing, sound, the
// stored preferences, and SDL events fed to the engine's input before every
// frame. The header is free of SDL so the app's code never sees SDL types.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace orchard::engine {
class ComponentRegistry;
class Engine;
}  // namespace orchard::engine

namespace orchard::sdl {

struct SdlFrontEndConfig {
    /// Folder holding scenes/, sprites/ and sounds/.
    std::filesystem::path assetsRoot;
    /// Existing folder for the preferences file.
    std::filesystem::path dataFolder;
    std::uint32_t seed = 1;
    /// Registers the components beyond the engine's own and its widgets,
    /// which the front end registers first.
    std::function<void(engine::ComponentRegistry&)> registerComponents;
    /// Window size in window units; also the screen's aspect.
    int windowWidth = 540;
    int windowHeight = 960;
    bool vsync = true;
    /// The window's drawing buffer keeps its picture between presents (see
    /// WindowSettings::keepsPicture).
    bool windowKeepsPicture = false;
    /// False: the window's pointer, key and text events are dropped (a replay
    /// feeds the engine's input itself); closing and resizing still work.
    bool windowInput = true;
};

class SdlFrontEnd {
public:
    /// @throws NoDisplayError without a display; SdlError (or std::runtime_error
    /// for a missing font) when the window, renderer or font cannot be set up.
    explicit SdlFrontEnd(SdlFrontEndConfig config);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    engine::Engine& engine();

    /// Feeds every waiting SDL event to the engine's input (and follows window
    /// size changes). Returns false once the window has been asked to close.
    bool pumpEvents();
    /// Pumps events, then runs one engine frame of `deltaSeconds` (the second
    /// frame first opens the audio device).
    /// Returns false when the window was closed or the engine asked to quit.
    bool frame(float deltaSeconds);
    /// Runs frames timed by the clock until the window closes or the engine
    /// quits: no faster than the display refreshes (see FramePacing.h), and
    /// none while the window is hidden or minimised, whose time the game does
    /// not see pass.
    void runUntilClosed();

    /// Saves the next presented frame as PNG (just before it is shown).
    void saveNextFrame(std::filesystem::path file);
    /// The window lost its picture without SDL saying so: the next frame is
    /// drawn whole.
    void redrawNextFrame();
    /// Resizes the window (window units) and follows the new layout.
    void resizeWindow(int width, int height);
    /// Frames presented so far.
    int presentCount() const;
    /// False when no audio device could be opened (sounds are silent), and
    /// until the second frame begins: the device opens once the first frame
    /// has been presented.
    bool audioAvailable() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace orchard::sdl
