/*
 * Checks that a scratch folder is new for each object, open to its owner alone, and removed with
 * its contents when the object goes out of scope.
 */
#include "launch/ScratchDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace orchard::launch {
namespace {

TEST(ScratchDataFolder, IsANewPrivateFolderRemovedWithWhatItHolds) {
    std::filesystem::path first;
    {
        const ScratchDataFolder folder("orchard-scratch-test");
        const ScratchDataFolder other("orchard-scratch-test");
        first = folder.path();
        EXPECT_NE(folder.path(), other.path());
        EXPECT_TRUE(first.filename().string().starts_with("orchard-scratch-test-")) << first;
        ASSERT_TRUE(std::filesystem::is_directory(first));
        EXPECT_TRUE(std::filesystem::is_empty(first));
        EXPECT_EQ(std::filesystem::status(first).permissions(), std::filesystem::perms::owner_all);
        // A file inside a subfolder means the removal has to be recursive, since removing a
        // non-empty directory by itself fails.
        std::filesystem::create_directories(first / "saves");
        std::ofstream(first / "saves" / "preferences.json") << "{}";
    }
    EXPECT_FALSE(std::filesystem::exists(first));
}

}  // namespace
}  // namespace orchard::launch
