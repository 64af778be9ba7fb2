/*
 * Takes a level list to disk and back, and checks what update, save and load do when a record, the
 * contents or the path is unfit. The fixture saves the default table in a temp folder; tests then
 * change records through shared pointers, save again, and look at the result through a second
 * LevelFile or as raw bytes. The default table has level n at index n - 1, and the indices used
 * throughout rely on that.
 */
#include "game/levels/LevelFile.h"

#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>

#include "game/levels/DefaultLevels.h"
#include "game/levels/NrbfError.h"
#include "LevelTestSupport.h"

namespace orchard::game {
namespace {

class LevelFileTest : public ::testing::Test {
protected:
    LevelFile savedDefaults() {
        LevelFile file;
        file.path = folder.file("MapData.dat");
        file.records = buildDefaultLevels();
        file.save();
        return file;
    }

    // Loads through a separate LevelFile that shares nothing but the path, so the result comes
    // from disk and not from records still in memory.
    LevelList reload(const LevelFile& saved) const {
        LevelFile file;
        file.path = saved.path;
        return file.load();
    }

    platform::test::TempFolder folder;
};

TEST_F(LevelFileTest, StartsWithAnEmptyListAndNoPath) {
    const LevelFile file;
    EXPECT_TRUE(file.records.empty());
    EXPECT_TRUE(file.path.empty());
}

TEST_F(LevelFileTest, SavesChangesMadeInPlaceAndReadsThemBack) {
    LevelFile file = savedDefaults();
    // As the win screen does: change the shared records, then save the whole list.
    LevelList shared = file.records;
    // Copying a LevelList copies pointers, not records, so this changes the same level 12 object
    // that file.records[11] holds, and save needs no assignment back.
    shared[11]->stars = 2;
    shared[11]->highScore = 1740;
    shared[12]->locked = false;
    file.save();

    const LevelList read = reload(file);
    ASSERT_NO_FATAL_FAILURE(testing::expectSameRecords(shared, read));
    EXPECT_EQ(read[11]->stars, 2);
    EXPECT_FALSE(read[12]->locked);
    EXPECT_TRUE(file.records.size() == 84 && file.records[11] == shared[11]) << "load must not touch records";
}

TEST_F(LevelFileTest, UpdateWithAnUnknownLevelSavesTheListUnchanged) {
    LevelFile file = savedDefaults();
    const LevelList before = file.records;
    file.records[0]->highScore = 321;  // unsaved until update saves
    auto stranger = std::make_shared<LevelRecord>();
    stranger->level = 85;

    file.update(stranger);

    // Compares pointers: the same objects must sit in the same slots. The score of 321 shows
    // through both lists, so only the reload below proves that it was saved.
    EXPECT_EQ(file.records, before);
    const LevelList read = reload(file);
    ASSERT_NO_FATAL_FAILURE(testing::expectSameRecords(before, read));
    EXPECT_EQ(read[0]->highScore, 321);
}

TEST_F(LevelFileTest, UpdatePutsTheGivenObjectInPlaceOfTheFirstMatchingRecord) {
    LevelFile file = savedDefaults();
    auto duplicate = std::make_shared<LevelRecord>();
    duplicate->level = 5;
    file.records.push_back(duplicate);  // a second record with level 5, after the first
    auto replacement = std::make_shared<LevelRecord>();
    replacement->level = 5;
    replacement->targetScore = 77;

    file.update(replacement);
    replacement->stars = 3;  // a later change to the same object reaches the list
    file.save();

    // Pointer equality shows that update stored the given object itself and stopped at the first
    // match: level 5 is at index 4, while the appended duplicate keeps index 84.
    EXPECT_EQ(file.records[4], replacement);
    EXPECT_EQ(file.records[84], duplicate);
    const LevelList read = reload(file);
    EXPECT_EQ(read[4]->targetScore, 77);
    EXPECT_EQ(read[4]->stars, 3);
    EXPECT_EQ(read[84]->targetScore, 0);
}

TEST_F(LevelFileTest, LoadReportsAMissingOrDamagedFile) {
    LevelFile file;
    file.path = folder.file("absent.dat");
    EXPECT_THROW(file.load(), std::system_error);

    platform::test::writeFile(file.path, "not a level list");
    EXPECT_THROW(file.load(), nrbf::NrbfError);
}

TEST_F(LevelFileTest, AFailedSaveLeavesThePreviousFileWhole) {
    LevelFile file = savedDefaults();
    const std::string before = platform::test::readFile(file.path);
    file.records.push_back(nullptr);

    EXPECT_THROW(file.save(), std::invalid_argument);
    EXPECT_EQ(platform::test::readFile(file.path), before);

    file.path = folder.file("no-such-folder/MapData.dat");
    // Takes the null record out again, so that this save can fail only on the folder that does not
    // exist.
    file.records.pop_back();
    EXPECT_THROW(file.save(), std::system_error);
}

TEST_F(LevelFileTest, EverySaveKeepsTheLastGoodFileBesideIt) {
    LevelFile file = savedDefaults();
    const std::string previous = file.path + ".previous";
    EXPECT_FALSE(std::filesystem::exists(previous)) << "nothing was there before";
    const std::string defaults = platform::test::readFile(file.path);
    file.records[1]->locked = false;
    file.save();
    EXPECT_EQ(platform::test::readFile(previous), defaults);

    // A damaged file, or one whose records the board cannot play, is never kept as the good one.
    const std::string unlocked = platform::test::readFile(file.path);
    // Each round puts both files back first, because the save replaces the damaged file with a
    // good one.
    for (const std::string& damaged : {std::string("not a level list"), unlocked.substr(0, 300)}) {
        platform::test::writeFile(previous, unlocked);
        platform::test::writeFile(file.path, damaged);
        file.save();
        EXPECT_EQ(platform::test::readFile(previous), unlocked);
    }
    LevelList unplayable = buildDefaultLevels();
    unplayable[3]->timeLimit = -1.0f;
    file.records = unplayable;
    // The file replaced here is the good one from the loop, so the kept copy still equals
    // unlocked. Only the next save finds the file with the time limit of -1 and has to pass it
    // over.
    file.save();
    file.records = buildDefaultLevels();
    file.save();
    EXPECT_EQ(platform::test::readFile(previous), unlocked);
}

}  // namespace
}  // namespace orchard::game
