#include "frontend_web/WebFrontEnd.h"

#include <emscripten.h>

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "frontend_web/PageKeyboard.h"
#include "platform/Log.h"

namespace orchard::web {
namespace {

// The JavaScript below is kept out of clang-format, which reads it as C++.
// clang-format off

// The back gesture: entries of our own are kept on top of the page's, three
// of them, so that going back lands on one of ours even for backs that come
// faster than the page can answer (a browser sums backs asked for before it
// got to them into one step). Going back is counted and the entries put back,
// so the page itself stays; where the browser lets the page keep the gesture
// (the navigation API's cancelable traversals within the page), it is counted
// without moving at all. A reload on our entries finds them there already.
// Whether anything lies behind the page is noted first: a page opened as its
// tab's first has nowhere to go. (The history's length counts pages of every
// site, where the navigation API's entries count only this one's.)
EM_JS(void, orchardListenForBack, (), {
    const depth = 3;
    // 0 on the page's own entry; earlier builds marked their one entry `true`.
    const ours = () => Number((history.state && history.state.orchard) || 0);
    const fill = () => {
        for (let at = ours() + 1; at <= depth; at++) history.pushState({orchard: at}, "");
    };
    Module.orchardBacks = 0;
    Module.orchardCanLeave = history.length > ours() + 1;
    fill();
    window.addEventListener("popstate", function() {
        if (Module.orchardBackReleased) return;
        Module.orchardBacks++;
        fill();
    });
    if (window.navigation) {
        navigation.addEventListener("navigate", function(event) {
            if (Module.orchardBackReleased || event.navigationType !== "traverse" || !event.cancelable ||
                !event.destination.sameDocument || event.destination.index >= navigation.currentEntry.index)
                return;
            event.preventDefault();
            Module.orchardBacks++;
        });
    }
});

// SDL asks for the canvas's WebGL context without a way to keep its drawing
// buffer: the context is asked for with it kept, so that a frame draws only
// what changed onto the last picture (see keptPictureConfig below). SDL sets
// the canvas's size on every resize of the page, also to the size it has, and
// then tells nothing; a browser may clear the buffer whenever the size is set,
// so every setting is noted, for orchardTakePictureLost.
EM_JS(void, orchardKeepDrawingBuffer, (), {
    const canvas = Module.canvas;
    const getContext = canvas.getContext;
    canvas.getContext = function(type, attributes) {
        if (!String(type).startsWith("webgl")) return getContext.call(canvas, type, attributes);
        return getContext.call(canvas, type, Object.assign({}, attributes, {preserveDrawingBuffer: true}));
    };
    for (const side of ["width", "height"]) {
        const size = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
        Object.defineProperty(canvas, side, {
            configurable: true,
            get: function() { return size.get.call(canvas); },
            set: function(value) {
                size.set.call(canvas, value);
                Module.orchardPictureLost = true;
            },
        });
    }
});

EM_JS(int, orchardTakePictureLost, (), {
    const lost = !!Module.orchardPictureLost;
    Module.orchardPictureLost = false;
    return lost ? 1 : 0;
});

EM_JS(int, orchardTakeBacks, (), {
    const count = Module.orchardBacks || 0;
    Module.orchardBacks = 0;
    return count;
});

EM_JS(void, orchardMarkFirstFrame, (), {
    if (Module.orchardFirstFrameMs !== undefined) return;
    Module.orchardFirstFrameMs = performance.now();
    if (Module.orchardOnFirstFrame) Module.orchardOnFirstFrame();
});

// The page's notice over a phone held sideways (web/shell.html).
EM_JS(int, orchardPageSideways, (), { return Module.orchardSideways && Module.orchardSideways.matches ? 1 : 0; });

// Past our own history entries and the page's (see orchardListenForBack);
// the page's notice stays for a browser that shows the page again.
EM_JS(int, orchardLeavePage, (), {
    if (!Module.orchardCanLeave) return 0;
    if (Module.orchardEnded) Module.orchardEnded("");
    Module.orchardBackReleased = true;
    history.go(-(Number((history.state && history.state.orchard) || 0) + 1));
    return 1;
});

// The game stopped (it ended, or another tab has it): the back gesture is the
// browser's again, and the page's own entry the current one, so that one back
// leaves. Not after orchardLeavePage, which went back already.
EM_JS(void, orchardReleaseBack, (), {
    if (Module.orchardBackReleased) return;
    Module.orchardBackReleased = true;
    const at = Number((history.state && history.state.orchard) || 0);
    if (at > 0) history.go(-at);
});

EM_JS(void, orchardPageEnded, (const char* why), {
    const text = UTF8ToString(why);
    console.error("Orchard stopped: " + text);
    if (Module.orchardEnded) Module.orchardEnded(text);
});

EM_JS(void, orchardConsoleLine, (const char* line, int warning), {
    const text = UTF8ToString(line);
    if (warning) {
        console.warn(text);
    } else {
        console.info(text);
    }
});

// clang-format on

std::function<void()>& loopTick() {
    static std::function<void()> tick;
    return tick;
}

std::function<std::string()>& stateQuery() {
    static std::function<std::string()> query;
    return query;
}

void runTick() { loopTick()(); }

sdl::SdlFrontEndConfig keptPictureConfig(sdl::SdlFrontEndConfig config) {
    orchardKeepDrawingBuffer();
    config.windowKeepsPicture = true;
    return config;
}

}  // namespace

struct WebFrontEnd::Parts {
    explicit Parts(sdl::SdlFrontEndConfig config) : sdl(keptPictureConfig(std::move(config))) {}

    sdl::SdlFrontEnd sdl;
    double lastStart = -1.0;
    bool sideways = false;
    std::function<void()> upright;
    FrameTimes times;
    std::deque<std::pair<double, double>> recent;  // (work, interval) in ms
};

WebFrontEnd::WebFrontEnd(sdl::SdlFrontEndConfig config) : parts_(std::make_unique<Parts>(std::move(config))) {
    orchardListenForBack();
    listenForPageKeyboard();
}

WebFrontEnd::~WebFrontEnd() = default;

engine::Engine& WebFrontEnd::engine() { return parts_->sdl.engine(); }

bool WebFrontEnd::frame() {
    constexpr double kNominalMs = 1000.0 / 60.0;
    constexpr double kLongestMs = 250.0;
    const double start = emscripten_get_now();
    const double interval = parts_->lastStart < 0.0 ? kNominalMs : start - parts_->lastStart;
    parts_->lastStart = start;
    if (orchardPageSideways() != 0) {
        // The game stands still under the notice; the time spent sideways is not game time.
        parts_->lastStart = -1.0;
        parts_->sideways = true;
        return true;
    }
    if (std::exchange(parts_->sideways, false) && parts_->upright) parts_->upright();
    for (int backs = orchardTakeBacks(); backs > 0; --backs) engine().input().feedBackKey();
    feedPageKeyboard(engine().input());
    if (orchardTakePictureLost() != 0) parts_->sdl.redrawNextFrame();
    const bool going = parts_->sdl.frame(static_cast<float>(std::min(interval, kLongestMs) / 1000.0));
    showPageKeyboardFields(engine().input(), engine().camera());

    const double work = emscripten_get_now() - start;
    parts_->recent.emplace_back(work, interval);
    if (parts_->recent.size() > FrameTimes::kWindow) parts_->recent.pop_front();
    FrameTimes& times = parts_->times;
    ++times.frames;
    times.totalWorkMs += work;
    if (work > FrameTimes::kSlowMs) ++times.slowFrames;
    times.meanMs = times.maxMs = times.meanIntervalMs = 0.0;
    for (const auto& [ms, gap] : parts_->recent) {
        times.meanMs += ms;
        times.maxMs = std::max(times.maxMs, ms);
        times.meanIntervalMs += gap;
    }
    times.meanMs /= static_cast<double>(parts_->recent.size());
    times.meanIntervalMs /= static_cast<double>(parts_->recent.size());
    return going;
}

const FrameTimes& WebFrontEnd::frameTimes() const { return parts_->times; }

int WebFrontEnd::presentCount() const { return parts_->sdl.presentCount(); }

void WebFrontEnd::redrawNextFrame() { parts_->sdl.redrawNextFrame(); }

void WebFrontEnd::onUpright(std::function<void()> upright) { parts_->upright = std::move(upright); }

void markFirstPicture() { orchardMarkFirstFrame(); }

void runBrowserLoop(std::function<void()> tick) {
    loopTick() = std::move(tick);
    // 0: at the browser's animation frame rate; 1: main does not go on.
    emscripten_set_main_loop(runTick, 0, 1);
    __builtin_unreachable();
}

void stopBrowserLoop() {
    emscripten_cancel_main_loop();
    orchardReleaseBack();
}

bool leavePage() { return orchardLeavePage() != 0; }

void showPageEnded(const std::string& why) { orchardPageEnded(why.c_str()); }

void logToConsole() {
    platform::setLogToStderr(false);
    platform::setLogWriter([](std::string_view line, platform::LogLevel level) {
        orchardConsoleLine(std::string(line).c_str(), level == platform::LogLevel::Warning ? 1 : 0);
    });
}

void setStateQuery(std::function<std::string()> query) { stateQuery() = std::move(query); }

}  // namespace orchard::web

/// For the page's tests: the app's state query as JSON. The text stays valid
/// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* orchard_web_state() {
    static std::string text;
    const auto& query = orchard::web::stateQuery();
    text = query ? query() : std::string("{}");
    return text.c_str();
}
