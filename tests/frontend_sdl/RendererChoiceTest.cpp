/*
 * Builds small device folders in a temporary place and checks whether hasGraphicsDevice finds a
 * graphics node in them, including when the folder does not exist.
 */
#include "frontend_sdl/RendererChoice.h"

#include "../platform/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace orchard::sdl {
namespace {

using platform::test::TempFolder;
using platform::test::writeFile;

TEST(RendererChoice, FindsAGraphicsDeviceOnlyWhereADriverMadeANode) {
    struct Case {
        const char* what;
        // Paths below the device folder; one that ends in a slash becomes an empty folder, the
        // others empty files. As plain files are enough for a match, the answer has to rest on
        // names and not on the kind of file.
        std::vector<const char*> nodes;
        bool expected;
    };
    const Case cases[] = {
        {"a container or a virtual machine without a GPU", {"null", "zero", "tty0", "shm/"}, false},
        {"an empty dri folder", {"null", "dri/"}, false},
        {"a DRM card and render node", {"null", "dri/card0", "dri/renderD128"}, true},
        {"a render node alone", {"dri/renderD128"}, true},
        {"an NVIDIA device without DRM nodes", {"nvidia0", "nvidiactl"}, true},
        {"a name that only contains nvidia", {"not-nvidia"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that no node is left over from the one before.
        TempFolder devices;
        for (const std::string node : c.nodes) {
            if (node.ends_with('/')) {
                std::filesystem::create_directories(devices.path() / node);
            } else {
                std::filesystem::create_directories((devices.path() / node).parent_path());
                writeFile(devices.path() / node, "");
            }
        }
        EXPECT_EQ(hasGraphicsDevice(devices.path()), c.expected);
    }
}

TEST(RendererChoice, AMissingDeviceFolderMeansNoGraphicsDevice) {
    TempFolder parent;
    EXPECT_FALSE(hasGraphicsDevice(parent.path() / "absent"));
}

}  // namespace
}  // namespace orchard::sdl
