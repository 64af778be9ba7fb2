/*
 * Checks that writeFileAtomically either puts the whole new content in place or throws and leaves
 * what was there. Each test works in a TempFolder of its own and compares the folder's full
 * listing, so a forgotten temporary file shows up as an extra name. Failures are provoked at both
 * ends of the write: when the temporary file is made and when it is renamed. The after-write hook
 * is shared by all writes, so the test that sets it also clears it.
 */
#include "platform/AtomicFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // The length is given because a plain C string would end at the nul: 6 letters, the nul and 8
    // more characters make 15.
    writeFileAtomically(file, std::string("second\0with nul", 15));
    EXPECT_EQ(readFile(file), std::string("second\0with nul", 15));
    EXPECT_EQ(folder.entries(), Names{"data.txt"});
}

TEST(AtomicFile, ThrowsAndRemovesTemporaryFileWhenRenameFails) {
    TempFolder folder;
    auto target = folder.path() / "target";
    // A file cannot be renamed onto a folder that has something in it, so the write fails only at
    // its last step, with the temporary file already made.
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
    // The plain write succeeds, which shows that the name itself is valid and that only the longer
    // temporary name is refused.
    test::writeFile(file, "old");
    EXPECT_THROW(writeFileAtomically(file, "new"), std::system_error);
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(folder.entries(), Names{name});
}

// What a writer killed before its rename leaves behind goes with the next write
// of the same file; files of other names, however alike, stay.
TEST(AtomicFile, RemovesTemporariesLeftByAKilledWriterOfTheSameFileOnly) {
    TempFolder folder;
    auto file = folder.path() / "data.txt";
    // Near misses of the temporary pattern: five characters after the dash, seven, six that are
    // not all letters or digits, and two other base names. The two names removed below have
    // exactly six letters or digits.
    const Names kept{"data.txt.tmp-12345", "data.txt.tmp-1234567", "data.txt.tmp-ab_cd!", "data.txtx.tmp-AbC123",
                     "other.txt.tmp-AbC123"};
    for (const std::string& name : kept) test::writeFile(folder.path() / name, "x");
    test::writeFile(folder.path() / "data.txt.tmp-AbC123", "half");
    test::writeFile(folder.path() / "data.txt.tmp-zz9ZZ0", "half");
    writeFileAtomically(file, "new");

    Names expected = kept;
    expected.push_back("data.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.entries(), expected);
    EXPECT_EQ(readFile(file), "new");
}

TEST(AtomicFile, TellsTheAfterWriteHookOfEveryCompletedWriteOnly) {
    TempFolder folder;
    std::vector<std::filesystem::path> told;
    // The hook holds a reference to the local list, so it has to be cleared before the test
    // returns.
    setAfterWriteHook([&told](const std::filesystem::path& path) { told.push_back(path); });
    const auto file = folder.path() / "data.txt";
    writeFileAtomically(file, "first");
    writeFileAtomically(file, "second");
    std::filesystem::create_directories(folder.path() / "target" / "inside");
    EXPECT_THROW(writeFileAtomically(folder.path() / "target", "content"), std::system_error);
    setAfterWriteHook({});
    writeFileAtomically(file, "third");
    EXPECT_EQ(told, (std::vector<std::filesystem::path>{file, file}));
    EXPECT_EQ(readFile(file), "third");
}

}  // namespace
}  // namespace orchard::platform
