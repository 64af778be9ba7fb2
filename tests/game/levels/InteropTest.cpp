// Our reader and writer against the runtime's own binary formatter (the peer in
// peer/, run with mono): each reads what the other writes, record for record.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "game/levels/DefaultLevels.h"
#include "game/levels/LevelListCodec.h"
#include "game/levels/NrbfReader.h"
#include "LevelTestSupport.h"

namespace orchard::game {
namespace {

// `status` is the peer's exit code, or -1 when it could not be started or did not exit normally.
// `output` is what it wrote to standard output.
struct PeerResult {
    int status = -1;
    std::string output;
};

class LevelFileInterop : public ::testing::Test {
protected:
    // An empty path means that the tool was not found. The fatal assertion makes the test fail
    // without running its body, so a missing tool is not mistaken for a pass.
    void SetUp() override {
        ASSERT_FALSE(std::string(ORCHARD_MONO).empty() || std::string(ORCHARD_LEVELS_PEER).empty())
            << "mono and mcs were not found when the build was configured; "
               "install them with 'bash scripts/deps --test' and configure again";
    }

    static PeerResult runPeer(const std::string& mode, const std::string& file) {
        // The command goes through a shell. Single quotes keep paths with spaces whole, so the
        // paths must contain no single quote themselves; `mode` is unquoted and has to be a plain
        // word.
        const std::string command =
            std::string("'") + ORCHARD_MONO + "' '" + ORCHARD_LEVELS_PEER + "' " + mode + " '" + file + "'";
        PeerResult result;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return result;
        }
        std::array<char, 4096> buffer{};
        // Reads until `fread` returns 0, and appends by count because the buffer has no
        // terminating zero. The pipe is drained before `pclose`, so a peer with much output is not
        // left blocked on a full pipe.
        while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
            result.output.append(buffer.data(), count);
        }
        const int status = pclose(pipe);
        // `pclose` returns a wait status, not an exit code. An exit with 3 becomes 3, and an end
        // by a signal becomes -1.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    platform::test::TempFolder folder;
};

TEST_F(LevelFileInterop, ReadsEveryListThePeerWritesRecordForRecord) {
    for (const char* mode : {"write-default", "write-progress", "write-empty"}) {
        SCOPED_TRACE(mode);
        const std::string path = folder.file(std::string(mode) + ".dat");
        const PeerResult peer = runPeer(mode, path);
        ASSERT_EQ(peer.status, 0);

        // In the write modes the peer also prints the list it wrote as text. Comparing that with
        // the text of our decoded list checks the content without relying on our writer.
        EXPECT_EQ(testing::canonicalText(decodeLevelList(platform::test::readFile(path))), peer.output);
    }
}

TEST_F(LevelFileInterop, ReadsThePeersDefaultTableAsOursWithItsLongerItemsArray) {
    const std::string path = folder.file("default.dat");
    ASSERT_EQ(runPeer("write-default", path).status, 0);
    const std::string bytes = platform::test::readFile(path);

    ASSERT_NO_FATAL_FAILURE(testing::expectSameRecords(buildDefaultLevels(), decodeLevelList(bytes)));
    const nrbf::Graph graph = nrbf::readGraph(bytes);
    // Follows the graph from its root, the list object, whose first member refers to the items
    // array. `std::get` throws when an object is of another kind, which fails the test.
    const auto& list = std::get<nrbf::ClassObject>(graph.object(graph.rootId));
    const auto& items = std::get<nrbf::ArrayObject>(graph.object(std::get<nrbf::ObjectRef>(list.members[0]).id));
    // The runtime's list doubles its capacity as it grows, 4, 8 and so on to 64 and 128, so 84
    // records sit in an array of 128. The reader must drop the unused slots.
    EXPECT_EQ(items.length, 128);
}

// Same ids, same record kinds, same order: our writer makes the very graph the
// runtime's formatter makes for a list filled by appending.
TEST_F(LevelFileInterop, WritesTheDefaultTableByteForByteAsTheRuntimesFormatter) {
    const std::string path = folder.file("default.dat");
    ASSERT_EQ(runPeer("write-default", path).status, 0);

    // Comparing inside `EXPECT_TRUE` keeps a mismatch from printing both binary files.
    EXPECT_TRUE(platform::test::readFile(path) == encodeLevelList(buildDefaultLevels()));
}

TEST_F(LevelFileInterop, PeerReadsBackEveryListWeWrite) {
    LevelList one = buildDefaultLevels();
    one.resize(1);
    const struct {
        const char* name;
        LevelList records;
    } lists[] = {{"default", buildDefaultLevels()},
                 {"progress", testing::levelsWithProgress()},
                 {"one record", one},
                 {"empty", {}}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        const std::string path = folder.file(std::string(list.name) + ".dat");
        platform::test::writeFile(path, encodeLevelList(list.records));

        const PeerResult peer = runPeer("read", path);
        // The exit code is checked first, so a peer that failed to read the file is reported as
        // such and not as a text difference.
        ASSERT_EQ(peer.status, 0);
        EXPECT_EQ(peer.output, testing::canonicalText(list.records));
    }
}

}  // namespace
}  // namespace orchard::game
