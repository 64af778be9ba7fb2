// Runs the synth_sounds program itself, the way the committed clips are made.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Without the variable, the path is relative to the working directory, which must then be the
// source root.
fs::path committedSounds() {
    const char* root = std::getenv("ORCHARD_SOURCE_DIR");
    return fs::path(root != nullptr ? root : ".") / "assets" / "sounds";
}

// The exit status of synth_sounds run with `arguments` (already quoted for the shell).
int runTool(const std::string& arguments) {
    // Single quotes keep a path with spaces in one piece. The output is dropped because the tests
    // judge by exit status alone.
    const std::string command = std::string("'") + SYNTH_SOUNDS_PATH + "' " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // A run ended by a signal has no exit code; -1 stands for it, as no real exit status is
    // negative.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Maps each file name to its raw bytes, so two folders can be compared whatever order they are
// listed in.
std::map<std::string, std::string> wavFiles(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".wav") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

class SynthSoundsTool : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orchard-synth-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs a writable string, and
        // `pattern` then holds the real path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
    }
    void TearDown() override { fs::remove_all(scratch_); }
    fs::path scratch_;
};

TEST_F(SynthSoundsTool, WritesExactlyTheCommittedClips) {
    const fs::path out = scratch_ / "sounds";
    ASSERT_EQ(runTool("'" + out.string() + "'"), 0);

    const auto made = wavFiles(out);
    const auto committed = wavFiles(committedSounds());
    // Two empty folders would otherwise agree and pass.
    ASSERT_FALSE(made.empty());
    for (const auto& [name, bytes] : made) {
        const auto found = committed.find(name);
        ASSERT_NE(found, committed.end()) << name << " is not committed in assets/sounds";
        // A plain comparison keeps a failure from printing whole binary files.
        EXPECT_TRUE(found->second == bytes)
            << name << " differs from the committed clip; regenerate with synth_sounds assets/sounds";
    }
    for (const auto& entry : committed) {
        EXPECT_TRUE(made.contains(entry.first)) << entry.first << " is committed but no longer made";
    }
}

TEST_F(SynthSoundsTool, FailsWithoutAFolderAndWhenTheFolderCannotBeMade) {
    EXPECT_EQ(runTool(""), 2);
    const fs::path file = scratch_ / "plain-file";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // tool runs.
    std::ofstream(file) << "not a folder";
    EXPECT_EQ(runTool("'" + file.string() + "'"), 1);
    // Here the parent is a plain file, so no folder can be created under it.
    EXPECT_EQ(runTool("'" + (file / "below").string() + "'"), 1);
}

}  // namespace
