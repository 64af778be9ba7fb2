#pragma once
// The game's one typeface, DejaVu Sans from Debian's fonts-dejavu-core. It is
// found on the machine at start-up, never downloaded or shipped.

#include <filesystem>

namespace orchard::sdl {

/// Path of DejaVuSans.ttf: the Debian location first, else what `fc-match`
/// reports for "DejaVu Sans".
/// @throws std::runtime_error naming the package to install when it is absent.
std::filesystem::path findDejaVuSans();

}  // namespace orchard::sdl
