#pragma once
// Keeping a damaged file beside itself before it is replaced, so that what the
// player had is never lost to a fresh start.

#include <filesystem>

namespace orchard::platform {

/// Copies `file` to the first free name of "FILE.damaged", "FILE.damaged.2",
/// "FILE.damaged.3" ... beside it; an earlier copy is never overwritten. A
/// file that holds what the newest copy holds (the same damage, met again at
/// a later start) is not copied again.
/// @returns the path of the new copy, or of that newest copy.
/// @throws std::filesystem::filesystem_error when the copy cannot be made
///         (`file` is then untouched).
std::filesystem::path keepDamagedCopy(const std::filesystem::path& file);

}  // namespace orchard::platform
