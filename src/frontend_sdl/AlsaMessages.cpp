#include "frontend_sdl/AlsaMessages.h"

#include "platform/Log.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace orchard::sdl {

namespace {

// ALSA's own declarations, so that no ALSA headers are needed to build.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

struct AlsaState {
    std::mutex mutex;
    bool holding = false;
    std::vector<std::string> held;
};

AlsaState& state() {
    static AlsaState s;
    return s;
}

// ALSA may call it from SDL's sound thread.
extern "C" void onAlsaMessage(const char*, int, const char*, int, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    AlsaState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.holding) {
        s.held.emplace_back(text);
    } else {
        platform::logLine(std::string("audio: alsa: ") + text);
    }
}

// Installs the handler once per process. The library stays loaded for good,
// since it keeps a pointer to our handler.
void installHandler() {
    static const bool installed = [] {
        void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr) return false;
        auto* set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
        return set != nullptr && set(&onAlsaMessage) == 0;
    }();
    (void)installed;
}

}  // namespace

HeldAlsaMessages::HeldAlsaMessages() {
    installHandler();
    AlsaState& s = state();
    std::lock_guard lock(s.mutex);
    s.holding = true;
    s.held.clear();
}

HeldAlsaMessages::~HeldAlsaMessages() {
    AlsaState& s = state();
    std::lock_guard lock(s.mutex);
    s.holding = false;
    for (const std::string& line : s.held) platform::logLine("audio: alsa: " + line);
    s.held.clear();
}

void HeldAlsaMessages::discard() {
    AlsaState& s = state();
    std::lock_guard lock(s.mutex);
    s.held.clear();
}

}  // namespace orchard::sdl
