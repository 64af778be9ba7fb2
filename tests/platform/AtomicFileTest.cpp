#include "platform/AtomicFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <system_error>

namespace orchard::platform {
namespace {

using test::readFile;
using test::TempFolder;
using Names = std::vector<std::string>;

TEST(AtomicFile, CreatesThenReplacesFileLeavingNoTemporaryFiles) {
    TempFolder folder;
    auto file = folder.path() / "data.txt";
    writeFileAtomically(file, "first");
    EXPECT_EQ(readFile(file), "first");
    writeFileAtomically(file, std::string("second\0with nul", 15));
    EXPECT_EQ(readFile(file), std::string("second\0with nul", 15));
    EXPECT_EQ(folder.entries(), Names{"data.txt"});
}

TEST(AtomicFile, ThrowsAndRemovesTemporaryFileWhenRenameFails) {
    TempFolder folder;
    auto target = folder.path() / "target";
    std::filesystem::create_directories(target / "inside");
    EXPECT_THROW(writeFileAtomically(target, "content"), std::system_error);
    EXPECT_EQ(folder.entries(), Names{"target"});
}

TEST(AtomicFile, ThrowsNamingTheFileWhenFolderIsMissing) {
    TempFolder folder;
    auto file = folder.path() / "missing" / "data.txt";
    try {
        writeFileAtomically(file, "content");
        FAIL() << "expected std::system_error";
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

TEST(AtomicFile, KeepsOldContentWhenTheTemporaryFileCannotBeMade) {
    TempFolder folder;
    const std::string name = test::nameWithNoRoomForATemporaryFile();
    auto file = folder.path() / name;
    test::writeFile(file, "old");
    EXPECT_THROW(writeFileAtomically(file, "new"), std::system_error);
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(folder.entries(), Names{name});
}

}  // namespace
}  // namespace orchard::platform
