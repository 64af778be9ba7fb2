/*
 * Checks how FileUtils keeps a level list in memory and on disk. Most tests save the default table
 * to a scratch folder, change records through shared pointers, save again and compare with a list
 * loaded by a second object. Maps holds pointers, so a change to a record is seen through every
 * copy of the list but reaches the disk only with the next Save or Update. The last two tests
 * cover failing loads and saves.
 */
#include "game/levels/FileUtils.h"

#include <system_error>

#include <gtest/gtest.h>

#include "game/levels/DefaultLevels.h"
#include "game/levels/NrbfError.h"
#include "LevelTestSupport.h"

namespace orchard::game {
namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    FileUtils savedDefaults() {
        FileUtils file;
        file.path = folder.file("MapData.dat");
        file.Maps = buildDefaultLevels();
        file.Save();
        return file;
    }

    // Loads through a new object that knows only the path, so the result can come from the file
    // alone and not from the saved object's Maps.
    LevelList reload(const FileUtils& saved) const {
        FileUtils file;
        file.path = saved.path;
        return file.load();
    }

    testing::ScratchFolder folder;
};

TEST_F(FileUtilsTest, StartsWithAnEmptyListAndNoPath) {
    const FileUtils file;
    EXPECT_TRUE(file.Maps.empty());
    EXPECT_TRUE(file.path.empty());
}

TEST_F(FileUtilsTest, SavesChangesMadeInPlaceAndReadsThemBack) {
    FileUtils file = savedDefaults();
    // As the win screen does: change the shared records, then save the whole list.
    LevelList shared = file.Maps;
    // Index 11 is level 12 and index 12 is level 13, the level that a win on 12 would unlock.
    shared[11]->stars = 2;
    shared[11]->highScore = 1740;
    shared[12]->locked = false;
    file.Save();

    const LevelList read = reload(file);
    testing::expectSameRecords(shared, read);
    EXPECT_EQ(read[11]->stars, 2);
    EXPECT_FALSE(read[12]->locked);
    EXPECT_TRUE(file.Maps.size() == 84 && file.Maps[11] == shared[11]) << "load must not touch Maps";
}

TEST_F(FileUtilsTest, UpdateWithAnUnknownLevelSavesTheListUnchanged) {
    FileUtils file = savedDefaults();
    // This copies pointers, not records, so the 321 set below shows in before too and the
    // comparison with the file expects it.
    const LevelList before = file.Maps;
    file.Maps[0]->highScore = 321;  // unsaved until Update saves
    auto stranger = std::make_shared<LevelRecord>();
    stranger->level = 85;

    file.Update(stranger);

    EXPECT_EQ(file.Maps, before);
    const LevelList read = reload(file);
    testing::expectSameRecords(before, read);
    EXPECT_EQ(read[0]->highScore, 321);
}

TEST_F(FileUtilsTest, UpdatePutsTheGivenObjectInPlaceOfTheFirstMatchingRecord) {
    FileUtils file = savedDefaults();
    auto duplicate = std::make_shared<LevelRecord>();
    duplicate->level = 5;
    file.Maps.push_back(duplicate);  // a second record with level 5, after the first
    auto replacement = std::make_shared<LevelRecord>();
    replacement->level = 5;
    replacement->targetScore = 77;

    file.Update(replacement);
    replacement->stars = 3;  // a later change to the same object reaches the list
    file.Save();

    // Level 5 sits at index 4. Comparing pointers shows that the list holds the given object
    // itself, which is why the later stars reach the file.
    EXPECT_EQ(file.Maps[4], replacement);
    EXPECT_EQ(file.Maps[84], duplicate);
    const LevelList read = reload(file);
    EXPECT_EQ(read[4]->targetScore, 77);
    EXPECT_EQ(read[4]->stars, 3);
    // The second level 5 keeps its untouched score of 0, so Update stopped at the first match.
    EXPECT_EQ(read[84]->targetScore, 0);
}

TEST_F(FileUtilsTest, LoadReportsAMissingOrDamagedFile) {
    FileUtils file;
    file.path = folder.file("absent.dat");
    EXPECT_THROW(file.load(), std::system_error);

    testing::writeFile(file.path, "not a level list");
    EXPECT_THROW(file.load(), nrbf::NrbfError);
}

TEST_F(FileUtilsTest, AFailedSaveLeavesThePreviousFileWhole) {
    FileUtils file = savedDefaults();
    const std::string before = testing::readFile(file.path);
    file.Maps.push_back(nullptr);

    EXPECT_THROW(file.Save(), std::invalid_argument);
    EXPECT_EQ(testing::readFile(file.path), before);

    file.path = folder.file("no-such-folder/MapData.dat");
    // The null record has to go first, or this save would fail for that reason and not for the
    // absent folder.
    file.Maps.pop_back();
    EXPECT_THROW(file.Save(), std::system_error);
}

}  // namespace
}  // namespace orchard::game
