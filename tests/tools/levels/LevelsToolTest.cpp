/*
 * Runs the levels tool in process through its argument list and two string streams, then judges
 * exit status, output and error text. Tests that need files build them in a temporary folder of
 * their own, so none relies on what another left behind. Input files come from the game's own
 * encoder and the written default table is read back by the game's own loader, which ties the tool
 * to the format the game uses.
 */
#include "LevelsTool.h"

#include <sstream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/levels/DefaultLevels.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelListCodec.h"
#include "LevelTestSupport.h"

namespace orchard::tools {
namespace {

using ::testing::HasSubstr;

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun run(std::vector<std::string_view> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runLevelsTool(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(LevelsTool, DumpsEveryRecordWithItsMembersInDeclarationOrder) {
    const platform::test::TempFolder folder;
    const std::string path = folder.file("MapData.dat");
    platform::test::writeFile(path, game::encodeLevelList(game::testing::levelsWithProgress()));

    const ToolRun result = run({"dump", path});

    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.err.empty());
    // The ordered variant keeps members as they stand in the text; plain json would sort them by
    // name and hide a wrong order.
    const auto records = nlohmann::ordered_json::parse(result.out);
    // Index 83 is read below, and indexing a const array past its end is undefined, so a wrong
    // count has to stop the test here.
    ASSERT_EQ(records.size(), 84u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : records[0].items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Level", "TargetScore", "LimitTime", "Fruits", "Freeze", "Power1",
                                              "Power2", "Power3", "Stars", "Locked", "HightScore"}));
    EXPECT_EQ(records[0]["Stars"], 3);
    EXPECT_EQ(records[1]["Locked"], false);
    // Read as a float because 0.1f widened to double is about 0.1000000015, which differs from a
    // parsed 0.1.
    EXPECT_EQ(records[81]["LimitTime"].get<float>(), 0.1f);
    EXPECT_EQ(records[83]["Fruits"], nlohmann::json({8, 7, 6, 5, 4}));
    EXPECT_EQ(records[83]["HightScore"], 2147483647);
}

TEST(LevelsTool, ReportsAnUnreadableFileInOneLineAndPrintsNothing) {
    const platform::test::TempFolder folder;
    const std::string damaged = folder.file("damaged.dat");
    platform::test::writeFile(damaged, game::encodeLevelList(game::buildDefaultLevels()).substr(0, 300));

    for (const std::string& path : {damaged, folder.file("absent.dat")}) {
        SCOPED_TRACE(path);
        const ToolRun result = run({"dump", path});
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.out.empty());
        EXPECT_THAT(result.err, HasSubstr(path));
        // The first newline must be the last character. On empty text both sides would be npos and
        // match, so the path check above is what rules that out.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
    }
    EXPECT_THAT(run({"dump", damaged}).err, HasSubstr("cut short"));
}

TEST(LevelsTool, WritesTheDefaultTable) {
    const platform::test::TempFolder folder;
    const std::string path = folder.file("fresh.dat");

    const ToolRun result = run({"default", path});

    ASSERT_EQ(result.status, 0) << result.err;
    game::LevelFile file;
    file.path = path;
    ASSERT_NO_FATAL_FAILURE(game::testing::expectSameRecords(game::buildDefaultLevels(), file.load()));
}

TEST(LevelsTool, ExplainsItsUsage) {
    const ToolRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("orchard-levels dump FILE"));

    // The first element spells out its type because bare braces give auto nothing to deduce.
    for (const auto& args : {std::vector<std::string_view>{}, {"dump"}, {"show", "x"}, {"dump", "a", "b"}}) {
        const ToolRun wrong = run(args);
        EXPECT_EQ(wrong.status, 1);
        EXPECT_TRUE(wrong.out.empty());
        EXPECT_THAT(wrong.err, HasSubstr("see --help"));
    }
}

}  // namespace
}  // namespace orchard::tools
