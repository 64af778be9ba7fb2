#pragma once
// The orchard-levels command: look into a level list file, or write a fresh one.

#include <ostream>
#include <span>
#include <string_view>

namespace orchard::tools {

/// Runs `orchard-levels` with `args` (without the program name).
///   dump FILE     prints the records of FILE as a JSON array to `out`
///   default FILE  writes the default level table to FILE
///   --help        prints the usage to `out`
/// On failure writes one line naming what is wrong to `err`, nothing to `out`.
/// @return the exit status: 0 on success, 1 on failure.
int runLevelsTool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace orchard::tools
