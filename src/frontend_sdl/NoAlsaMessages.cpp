// The browser build's HeldAlsaMessages (AlsaMessages.h): the page
// plays through the Web Audio API, there is no ALSA library to quiet, and a
// dlopen would stop a program linked without dynamic linking.
#include "frontend_sdl/AlsaMessages.h"

namespace orchard::sdl {

HeldAlsaMessages::HeldAlsaMessages() = default;

HeldAlsaMessages::~HeldAlsaMessages() = default;

void HeldAlsaMessages::discard() {}

}  // namespace orchard::sdl
