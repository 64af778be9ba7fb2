#pragma once
// Every SDL call that can fail is checked; a failure becomes an exception whose
// message names the call and carries SDL_GetError(), so a broken setup reads as
// one clear line instead of a crash later on.

#include <stdexcept>
#include <string>
#include <string_view>

namespace orchard::sdl {

/// A failed SDL, SDL_image, SDL_ttf or SDL_mixer call. `what()` is
/// "<call>: <SDL_GetError()>".
class SdlError : public std::runtime_error {
public:
    explicit SdlError(const std::string& message) : std::runtime_error(message) {}
};

/// No video device could be opened (no display, no X server). The app reports
/// it in one line and exits with a non-zero status.
class NoDisplayError : public SdlError {
public:
    using SdlError::SdlError;
};

/// Throws SdlError("<call>: <SDL_GetError()>").
[[noreturn]] void throwSdlError(std::string_view call);

/// Checks a status return (negative means failure) and throws SdlError.
inline void checkSdl(int status, std::string_view call) {
    if (status < 0) throwSdlError(call);
}

/// Checks a pointer return (null means failure) and throws SdlError; returns it.
template <typename T>
T* checkSdl(T* result, std::string_view call) {
    if (result == nullptr) throwSdlError(call);
    return result;
}

}  // namespace orchard::sdl
