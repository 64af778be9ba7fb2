/*
 * Builds the exception from the call's name and SDL's error text.
 */
#include "frontend_sdl/SdlError.h"

#include <SDL.h>

namespace orchard::sdl {

void throwSdlError(std::string_view call) { throw SdlError(std::string(call) + ": " + SDL_GetError()); }

}  // namespace orchard::sdl
