#pragma once
// Our engine in a browser page (the WebAssembly build): the desktop SDL front
// end does the window (the page's canvas), drawing, sound and input events,
// and this adds what the browser does differently:
// - the browser's main loop: the page calls one frame per animation frame
//   (runBrowserLoop), where the desktop front end runs a loop of its own;
// - the browser's back gesture (the history going back) as the back key,
//   beside Escape, which SDL already reports;
// - the canvas's WebGL drawing buffer kept from frame to frame, so that the
//   SDL window draws onto it directly and a frame draws only what changed;
// - the measurements the page shows its tests: when the first picture was
//   presented and how long frames take;
// - the phone's keyboard for the game's input fields (PageKeyboard.h).
// Touch needs nothing of its own: SDL's finger events already make the first
// finger the pointer (EventTranslator). The canvas keeps the game's aspect by
// the page's style (web/shell.html), and sound starts with the first touch,
// as browsers allow (the page resumes SDL's audio context then).

#include <functional>
#include <memory>
#include <string>

#include "frontend_sdl/SdlFrontEnd.h"

namespace orchard::web {

/// Frame times of the last frames run, in milliseconds of the page's clock.
struct FrameTimes {
    /// Frames run so far.
    int frames = 0;
    /// Mean and largest time of the engine's work (events, update, drawing)
    /// over the last kWindow frames.
    double meanMs = 0.0;
    double maxMs = 0.0;
    /// Mean time between two animation frames over the same frames.
    double meanIntervalMs = 0.0;
    static constexpr int kWindow = 120;
    /// The engine's work over all frames run, and how many of them took
    /// longer than kSlowMs.
    double totalWorkMs = 0.0;
    int slowFrames = 0;
    static constexpr double kSlowMs = 20.0;
};

class WebFrontEnd {
public:
    /// Opens the canvas through the SDL front end and starts listening for the
    /// back gesture. @throws what SdlFrontEnd's constructor throws.
    explicit WebFrontEnd(sdl::SdlFrontEndConfig config);
    ~WebFrontEnd();
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    engine::Engine& engine();
    /// One animation frame: a back gesture since the last frame becomes the
    /// back key, then the SDL front end's frame with the time since the last
    /// one (the first counts 1/60 s; a gap over 0.25 s, such as a tab in the
    /// background, counts as 0.25 s). While the page asks to turn a phone held
    /// sideways, no frame runs and the time does not count; the first frame
    /// upright again calls the onUpright function first. Between frames the
    /// page's keyboard feeds the game's input fields (PageKeyboard.h).
    /// Returns false once the game asked to quit.
    bool frame();
    const FrameTimes& frameTimes() const;
    /// Pictures presented on the canvas so far.
    int presentCount() const;
    /// The next frame draws the whole picture, also what did not change.
    void redrawNextFrame();
    /// `upright` runs before the first frame after the page's sideways
    /// notice went (the app pauses the level there); none by default.
    void onUpright(std::function<void()> upright);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

/// Hands the program to the browser's main loop: `tick` runs once per
/// animation frame from then on. Does not return (main's locals are not
/// destroyed: keep what `tick` uses on the heap or in `tick` itself).
[[noreturn]] void runBrowserLoop(std::function<void()> tick);

/// Stops the browser's main loop after the current tick (the game quit), and
/// gives the back gesture back to the browser: one back leaves the page.
void stopBrowserLoop();

/// The game's first picture for the player is on the canvas: the page's
/// splash goes (web/shell.html) and the time is noted for its tests
/// (Module.orchardFirstFrameMs). Only the first call counts.
void markFirstPicture();

/// After the game quit (the back key on the welcome screen): goes back past
/// the page in the browser's history, as a phone's app goes away, and returns
/// true (the page says that the game has ended, with a reload button, should
/// the browser show it again). Returns false, doing nothing, where the page is
/// its tab's first and going back would leave nothing: the game goes on.
bool leavePage();

/// Sends the application log to the browser's console: its lines as info,
/// its warnings as warnings (stderr would make every line an error or none).
void logToConsole();

/// The game stopped for good on `why`: an error in the browser's console, and
/// the page's notice with a reload button.
void showPageEnded(const std::string& why);

/// The page's read-only view of the game for its tests: `query` returns one
/// JSON object, which the page gets from the exported function
/// orchard_web_state(). Set by the app; none by default (the page gets "{}").
void setStateQuery(std::function<std::string()> query);

}  // namespace orchard::web
