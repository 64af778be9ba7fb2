// A level list file that cannot be read, or a record in it that the board
// cannot play, met by the real "select_map" scene: the player goes on with a
// list that works (the last good copy's when there is one), the damaged file is
// kept as a copy beside it, a toast says what happened, and records that were
// fine keep the player's progress.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/LevelSetup.h"
#include "game/levelmap/LevelMap.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelListCodec.h"
#include "LevelTestSupport.h"
#include "SelectMapFixture.h"

namespace orchard::game::test {
namespace {

// Decodes the file on disk with a fresh `LevelFile`, independent of what the scene holds in
// memory.
LevelList readBack(const std::string& path) {
    LevelFile file;
    file.path = path;
    return file.load();
}

/// A list whose stream is well formed but whose root is no level list.
std::string otherGraph() { return testing::patched(encodeLevelList(levelsOpenTo(3)), "HightScore", "HightScord"); }

/// A readable list whose records are not in level order.
std::string levelsOutOfOrder() {
    // Only the first two records change places, giving levels 2, 1, 3 and so on. Every record is
    // still sound by itself, so only a check of the order can reject the list.
    LevelList maps = levelsOpenTo(3);
    std::swap(maps[0], maps[1]);
    return encodeLevelList(maps);
}

TEST(LevelMapWithDamagedFile, UnreadableFileIsKeptAsACopyAndTheGameGoesOnWithTheDefaultList) {
    // The cases break at different depths: bytes that are no stream, a stream that stops after 200
    // bytes, a whole stream with a renamed member, and a decodable list in the wrong order. The
    // last case is a file that exists with no bytes, which differs from having no file.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"no stream", "not a level list"},
        {"cut short", encodeLevelList(levelsOpenTo(3)).substr(0, 200)},
        {"another graph", otherGraph()},
        {"levels out of order", levelsOutOfOrder()},
        {"empty", ""},
    };
    for (const auto& [what, bytes] : damaged) {
        SCOPED_TRACE(what);
        SelectMapFixture map{std::string_view(bytes)};
        // The fixture's constructor has already run the first frame, so the recovery is over when
        // the checks begin.
        EXPECT_EQ(platform::test::readFile(map.levelFile() + ".damaged"), bytes) << "the damaged file is kept";
        const LevelList written = readBack(map.levelFile());
        // 84 records with the first open and the second locked show that the default table was
        // written, not the damaged list, which had three levels open.
        ASSERT_EQ(written.size(), 84u);
        EXPECT_FALSE(written[0]->locked);
        EXPECT_TRUE(written[1]->locked);
        EXPECT_EQ(map.toast(), "Your saved levels were damaged: starting anew, a copy is kept");

        EXPECT_EQ(map.pendingScene(), "play") << "never without a level record";
        EXPECT_EQ(map.playState().level, 1);
        ASSERT_TRUE(map.playState().levels);
        EXPECT_EQ(map.playState().levels->size(), 84u);
        EXPECT_EQ(map.node(1).parent()->name(), "page0");
    }
}

TEST(LevelMapWithDamagedFile, ADamagedFileIsReplacedByItsLastGoodCopyWithTheProgressItHolds) {
    // The two lists differ on purpose: the good copy opens 5 levels and the damaged file came from
    // one with 9. Ending at level 5 therefore proves which of them was used.
    LevelList good = levelsOpenTo(5);
    good[3]->stars = 2;
    const std::string damaged = encodeLevelList(levelsOpenTo(9)).substr(0, 200);
    // This runs after the damaged file is written, so the folder already exists, and before the
    // first frame, so the scene finds both files.
    SelectMapFixture map{std::string_view(damaged), [&](const std::filesystem::path& folder) {
                             platform::test::writeFile(folder / "DataFile/MapData.dat.previous", encodeLevelList(good));
                         }};
    EXPECT_EQ(platform::test::readFile(map.levelFile() + ".damaged"), damaged);
    testing::expectSameRecords(good, readBack(map.levelFile()));
    EXPECT_EQ(map.toast(), "Your saved game was damaged; the last good copy was restored");
    EXPECT_EQ(map.playState().level, 5) << "levels 1 to 5 are open";
    ASSERT_TRUE(map.gameSession().levelMap);
    // Index 3 is level 4, whose two stars exist only in the good copy. The session must hold the
    // restored list, not just the file.
    EXPECT_EQ((*map.gameSession().levelMap)[3]->stars, 2);
}

TEST(LevelMapWithDamagedFile, WithItsLastGoodCopyDamagedTooTheGameStartsAnew) {
    SelectMapFixture map{"damaged", [](const std::filesystem::path& folder) {
                             platform::test::writeFile(folder / "DataFile/MapData.dat.previous", "damaged too");
                         }};
    EXPECT_EQ(map.toast(), "Your saved levels were damaged: starting anew, a copy is kept");
    EXPECT_EQ(readBack(map.levelFile()).size(), 84u);
    EXPECT_EQ(map.playState().level, 1);
    EXPECT_EQ(platform::test::readFile(map.levelFile() + ".previous"), "damaged too") << "left for a maintainer to look at";
}

// Copies are named `.damaged`, then `.damaged.2`, `.damaged.3` and so on, and the first free name
// is taken. With two names in use here, the new copy has to go to `.damaged.3`.
TEST(LevelMapWithDamagedFile, EarlierCopiesAreNeverOverwritten) {
    SelectMapFixture map{"damaged again", [](const std::filesystem::path& folder) {
                             platform::test::writeFile(folder / "DataFile/MapData.dat.damaged", "first copy");
                             platform::test::writeFile(folder / "DataFile/MapData.dat.damaged.2", "second copy");
                         }};
    EXPECT_EQ(platform::test::readFile(map.levelFile() + ".damaged"), "first copy");
    EXPECT_EQ(platform::test::readFile(map.levelFile() + ".damaged.2"), "second copy");
    EXPECT_EQ(platform::test::readFile(map.levelFile() + ".damaged.3"), "damaged again");
    EXPECT_EQ(readBack(map.levelFile()).size(), 84u);
}

TEST(LevelMapWithDamagedFile, WithNoRoomForACopyTheFileIsLeftAsItIsAndTheDefaultListIsPlayedInMemory) {
    SelectMapFixture map{"damaged", [](const std::filesystem::path& folder) {
                             // Takes the plain name and the numbers 2 to 1000, 1000 names in all,
                             // which leaves no name for another copy.
                             platform::test::writeFile(folder / "DataFile/MapData.dat.damaged", "");
                             for (int n = 2; n <= 1000; ++n)
                                 platform::test::writeFile(
                                     folder / ("DataFile/MapData.dat.damaged." + std::to_string(n)), "");
                         }};
    // The damaged file must stay in place here. No copy could be made, so writing the default list
    // over it would destroy the only one.
    EXPECT_EQ(platform::test::readFile(map.levelFile()), "damaged");
    EXPECT_EQ(map.toast(), "Your saved levels could not be read: playing from level 1");
    EXPECT_EQ(map.pendingScene(), "play");
    ASSERT_TRUE(map.playState().levels);
    EXPECT_EQ(map.playState().levels->size(), 84u);
    EXPECT_EQ(map.playState().level, 1);
}

TEST(LevelMapWithDamagedFile, WhereNoFileCanBeWrittenTheDefaultListIsPlayedInMemory) {
    // A plain file where the level list's folder should be: nothing can be made there.
    SelectMapFixture map{std::nullopt, [](const std::filesystem::path& dataFolder) {
                             // Passing no list makes the fixture skip creating the folder, which
                             // leaves the name `DataFile` free for this plain file.
                             platform::test::writeFile(dataFolder / "DataFile", "in the way");
                         }};
    EXPECT_EQ(platform::test::readFile(map.app().dataFolder() / "DataFile"), "in the way");
    EXPECT_EQ(map.toast(), "Your progress cannot be saved");
    EXPECT_EQ(map.pendingScene(), "play");
    ASSERT_TRUE(map.playState().levels);
    EXPECT_EQ(map.playState().levels->size(), 84u);
    EXPECT_EQ(map.playState().level, 1);
}

TEST(LevelMapWithDamagedFile, UnplayableRecordIsResetAndTheOthersKeepTheirProgress) {
    LevelList levels = levelsOpenTo(7);
    // Levels 1 to 6 get stars 1, 2, 3, 1, 2, 3 and scores 1000 to 1005, so each record's progress
    // can be told from its neighbour's. Level 7 is open but has no progress.
    for (int i = 0; i < 6; ++i) {
        levels[static_cast<std::size_t>(i)]->stars = 1 + i % 3;
        levels[static_cast<std::size_t>(i)]->highScore = 1000 + i;
    }
    *levels[2]->fruitKinds = {1, 2, 3, 4, 12};
    // The negative time, like the fruit kind 12 in level 3, encodes without trouble. The stream
    // stays readable and only these two records are unplayable.
    levels[4]->timeLimit = -1.0f;
    const std::string bytes = encodeLevelList(levels);
    SelectMapFixture map{std::string_view(bytes)};

    ASSERT_TRUE(map.gameSession().levelMap);
    const LevelList& read = *map.gameSession().levelMap;
    ASSERT_EQ(read.size(), 84u);
    // The reset takes the values of the level's own default record. For level 5 the time is 59 + 2
    // * 5 = 69 seconds.
    EXPECT_EQ(*read[2]->fruitKinds, (FruitSet{3, 4, 5, 6, 7}));
    EXPECT_EQ(read[4]->timeLimit, 69.0f);
    // Index 2 was given 1 + 2 % 3 = 3 stars and index 4 the score 1000 + 4 = 1004. Both must
    // survive the reset of the other fields.
    EXPECT_EQ(read[2]->stars, 3) << "progress of a reset record stays";
    EXPECT_EQ(read[4]->highScore, 1004);
    // Records that were fine are read as written.
    levels[2]->fruitKinds = read[2]->fruitKinds;
    levels[4]->timeLimit = read[4]->timeLimit;
    // With the two reset fields copied into the expected list, this comparison demands that all
    // other compared values came through unchanged.
    ASSERT_NO_FATAL_FAILURE(testing::expectSameRecords(levels, read));

    // The copy holds the file as it was before the repair, while the level file itself now holds
    // the repaired list.
    EXPECT_EQ(platform::test::readFile(map.levelFile() + ".damaged"), bytes);
    ASSERT_NO_FATAL_FAILURE(testing::expectSameRecords(levels, readBack(map.levelFile())));
    EXPECT_EQ(map.toast(), "Some saved levels were damaged and start anew");
    EXPECT_EQ(map.pendingScene(), "play");
    EXPECT_EQ(map.playState().level, 7) << "levels 1 to 7 are open";
}

}  // namespace
}  // namespace orchard::game::test
