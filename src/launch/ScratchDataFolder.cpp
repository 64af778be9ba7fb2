/*
 * Ties a temporary folder's lifetime to an object.
 */
#include "launch/ScratchDataFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace orchard::launch {

ScratchDataFolder::ScratchDataFolder(const std::string& prefix) {
    // mkdtemp writes the final name over the six X, so it needs a mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot create a scratch data folder");
    path_ = pattern;
}

ScratchDataFolder::~ScratchDataFolder() {
    // Removal errors are dropped, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace orchard::launch
