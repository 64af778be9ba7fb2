/*
 * Tests a store of integers kept in one JSON file, by preparing files, opening Preferences on them
 * and comparing values, log lines, notices and folder contents. Opening reads the file; setInt
 * changes the value in memory and replaces the file, so a second Preferences on the same path
 * shows what reached the disk. A damaged file that can be copied is set aside during opening, then
 * either the previous copy is restored or defaults are used. When writing fails or is ruled out,
 * the value still holds in the open object.
 */
#include "platform/Preferences.h"

#include "platform/Log.h"
#include "platform/PreviousCopy.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <limits>

namespace orchard::platform {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;
using Names = std::vector<std::string>;

class PreferencesTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Declared after folder because its initialiser calls folder.path(): members are built in this
    // order. Each test gets a fixture, and so a folder, of its own.
    std::filesystem::path file = preferencesFile(folder.path());
};

TEST_F(PreferencesTest, LivesInPreferencesJsonOfTheDataFolder) {
    EXPECT_EQ(file, folder.path() / "preferences.json");
    EXPECT_EQ(Preferences(file).file(), file);
}

TEST_F(PreferencesTest, GivesDefaultsSilentlyWhenFileIsMissing) {
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.getInt("Sound", 1), 1);
    EXPECT_EQ(prefs.getInt("Coins", 0), 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PreferencesTest, KeepsValuesAcrossInstances) {
    {
        Preferences prefs(file);
        prefs.setInt("Sound", 0);
        prefs.setInt("Coins", 100);
        prefs.setInt("Coins", std::numeric_limits<int>::max());
        prefs.setInt("Low", std::numeric_limits<int>::min());
        EXPECT_EQ(prefs.getInt("Coins", 0), std::numeric_limits<int>::max());
    }
    LogCapture log;
    Preferences reloaded(file);
    EXPECT_EQ(reloaded.getInt("Sound", 1), 0);
    EXPECT_EQ(reloaded.getInt("Coins", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(reloaded.getInt("Low", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(reloaded.getInt("Other", 7), 7);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesTest, ReplacesTheFileOnEveryChangeKeepingThePreviousAndLeavingNoTemporaryFiles) {
    Preferences prefs(file);
    prefs.setInt("Coins", 5);
    EXPECT_EQ(Preferences(file).getInt("Coins", 0), 5);
    EXPECT_EQ(folder.entries(), Names{"preferences.json"}) << "nothing was there before";
    prefs.setInt("Coins", 6);
    EXPECT_EQ(Preferences(file).getInt("Coins", 0), 6);
    EXPECT_EQ(folder.entries(), (Names{"preferences.json", "preferences.json.previous"}));
    // The copy has the same format, so it can be opened as preferences itself; it is one change
    // behind, 5 against 6.
    EXPECT_EQ(Preferences(previousCopyOf(file)).getInt("Coins", 0), 5);
}

struct DamagedFile {
    const char* name;
    // A std::string keeps the NUL byte of the Garbage case, which is built with its length of 14;
    // from the literal alone it would end after 4 bytes.
    std::string content;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DamagedFile& damaged, std::ostream* out) { *out << damaged.name; }

class DamagedPreferencesTest : public PreferencesTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedPreferencesTest, KeepsACopyAndGivesDefaultsWithOneLogLineAndANoticeUntilSetIntRepairsIt) {
    writeFile(file, GetParam().content);
    {
        LogCapture log;
        Preferences prefs(file);
        // Several contents hold a readable "Sound": 0, so getting the default 1 shows that one bad
        // value discards the whole file.
        EXPECT_EQ(prefs.getInt("Sound", 1), 1);
        EXPECT_EQ(prefs.getInt("Coins", 0), 0);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(log.contains("kept as " + file.string() + ".damaged")) << log.lines()[0];
        EXPECT_TRUE(prefs.notice().has_value());
        EXPECT_EQ(readFile(file.string() + ".damaged"), GetParam().content) << "copied before anything is written";

        prefs.setInt("Coins", 42);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    LogCapture log;
    Preferences repaired(file);
    EXPECT_EQ(repaired.getInt("Coins", 0), 42);
    EXPECT_EQ(repaired.getInt("Sound", 1), 1) << "no value of the damaged file is trusted";
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(repaired.notice().has_value());
    EXPECT_EQ(readFile(file.string() + ".damaged"), GetParam().content) << "the copy outlives the repair";
}

// The two range cases lie one step outside a 32-bit int, whose limits are 2147483647 and
// -2147483648.
INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedPreferencesTest,
    ::testing::Values(DamagedFile{"Empty", ""}, DamagedFile{"Garbage", std::string("\x89PNG\0\xff garbage", 14)},
                      DamagedFile{"TruncatedJson", R"({"Sound": 0, "Coins": 12)"},
                      DamagedFile{"NotAnObject", R"([0, 12])"},
                      DamagedFile{"StringValue", R"({"Sound": 0, "Coins": "12"})"},
                      DamagedFile{"FractionValue", R"({"Sound": 0, "Coins": 1.5})"},
                      DamagedFile{"BooleanValue", R"({"Sound": true})"},
                      DamagedFile{"NestedValue", R"({"Sound": 0, "Coins": {"n": 1}})"},
                      DamagedFile{"AboveIntRange", R"({"Sound": 0, "Coins": 2147483648})"},
                      DamagedFile{"BelowIntRange", R"({"Sound": 0, "Coins": -2147483649})"},
                      DamagedFile{"BeyondSixtyFourBits", R"({"Sound": 0, "Coins": 99999999999999999999999})"}),
    [](const auto& damaged) { return std::string(damaged.param.name); });

TEST_F(PreferencesTest, ALaterDamageIsKeptBesideTheEarlierCopy) {
    writeFile(file, "{\"Coins\": 19450");
    Preferences(file).setInt("Sound", 0);
    writeFile(file, "{\"Coins\": 20000,");
    Preferences(file).setInt("Sound", 0);
    // No preferences.json.previous appears, although setInt replaced a damaged file twice: such a
    // file is not kept as the last good copy.
    EXPECT_EQ(folder.entries(), (Names{"preferences.json", "preferences.json.damaged", "preferences.json.damaged.2"}));
    EXPECT_EQ(readFile(file.string() + ".damaged"), "{\"Coins\": 19450");
    EXPECT_EQ(readFile(file.string() + ".damaged.2"), "{\"Coins\": 20000,");
}

struct LastGoodCopy {
    const char* name;
    /// The copy beside the damaged file; none: no copy.
    std::optional<std::string> previous;
    // Coins expected after opening; 0 also marks the cases with nothing restored. A case with
    // another value must set previous, which the test then dereferences.
    int coins;
    const char* notice;
};

void PrintTo(const LastGoodCopy& copy, std::ostream* out) { *out << copy.name; }

class DamagedWithCopyBeside : public PreferencesTest, public ::testing::WithParamInterface<LastGoodCopy> {};

TEST_P(DamagedWithCopyBeside, RestoresTheLastGoodCopyOrStartsAnewWhenItIsDamagedToo) {
    const std::string damaged = R"({"Sound": 0, "Coins": 12)";
    writeFile(file, damaged);
    if (GetParam().previous) writeFile(previousCopyOf(file), *GetParam().previous);
    LogCapture log;
    // Restoring happens in the constructor, so a const object is enough. The damaged text says 12
    // coins, so neither 19450 nor 0 can have come from it.
    const Preferences prefs(file);
    EXPECT_EQ(prefs.getInt("Coins", 0), GetParam().coins);
    EXPECT_EQ(prefs.notice(), std::optional<std::string>(GetParam().notice));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(readFile(file.string() + ".damaged"), damaged) << "the damaged file is kept";
    if (GetParam().coins != 0) {
        EXPECT_EQ(readFile(file), *GetParam().previous) << "restored in its place";
        EXPECT_FALSE(Preferences(file).notice().has_value());
    }
}

// The DamagedToo copy still contains 19450 but is cut off; expecting 0 shows that no part of it is
// used.
INSTANTIATE_TEST_SUITE_P(
    Copies, DamagedWithCopyBeside,
    ::testing::Values(LastGoodCopy{"Good", R"({"Coins": 19450, "Sound": 1})", 19450, Preferences::kRestoredNotice},
                      LastGoodCopy{"DamagedToo", R"({"Coins": 19450, "Sound": )", 0,
                                   "Saved coins and sound could not be read; starting anew, a copy is kept"},
                      LastGoodCopy{"Missing", std::nullopt, 0,
                                   "Saved coins and sound could not be read; starting anew, a copy is kept"}),
    [](const auto& copy) { return std::string(copy.param.name); });

TEST_F(PreferencesTest, TheSameDamageIsCopiedOnceWhateverTheStartsBeforeAWrite) {
    writeFile(file, "{\"Coins\": 19450");
    // No write follows, so the file stays damaged and each start meets the same bytes; only the
    // first of them adds a copy.
    for (int start = 0; start < 3; ++start) EXPECT_TRUE(Preferences(file).notice().has_value());
    EXPECT_EQ(folder.entries(), (Names{"preferences.json", "preferences.json.damaged"}));
    writeFile(file, "{\"Coins\": 20000");
    // Braces are needed: Preferences(file); would declare a new variable named file instead of
    // opening the path. The second round checks that .damaged.2 is not followed by another copy.
    for (int start = 0; start < 2; ++start) Preferences{file};
    EXPECT_EQ(folder.entries(), (Names{"preferences.json", "preferences.json.damaged", "preferences.json.damaged.2"}));
}

TEST_F(PreferencesTest, AFileThatCannotBeCopiedIsNeverWrittenOver) {
    // A folder in the file's place can be neither read nor copied.
    std::filesystem::create_directories(file / "inside");
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.getInt("Sound", 1), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no copy could be kept")) << log.lines()[0];
    ASSERT_TRUE(prefs.notice().has_value());
    prefs.setInt("Coins", 3);
    EXPECT_EQ(prefs.getInt("Coins", 0), 3) << "the value holds for the run";
    // A tried and failed write would add a line, as FailedWriteIsLoggedOnceAndValueHoldsForTheRun
    // shows, so the count stays at the one from opening.
    EXPECT_EQ(log.lines().size(), 1u) << "no write was tried";
    EXPECT_TRUE(std::filesystem::exists(file / "inside"));
}

TEST_F(PreferencesTest, FailedWriteIsLoggedOnceAndValueHoldsForTheRun) {
    // The parent folder does not exist and setInt does not create it, so the write fails. The log
    // line is expected to name the path, which contains "missing".
    Preferences prefs(folder.path() / "missing" / "preferences.json");
    LogCapture log;
    prefs.setInt("Coins", 7);
    EXPECT_EQ(prefs.getInt("Coins", 0), 7);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("missing")) << log.lines()[0];
}

TEST_F(PreferencesTest, FailedWriteKeepsTheOldFile) {
    const std::string name = test::nameWithNoRoomForATemporaryFile();
    const std::filesystem::path crowded = folder.path() / name;
    writeFile(crowded, "{\"Coins\": 5}\n");
    Preferences prefs(crowded);
    ASSERT_EQ(prefs.getInt("Coins", 0), 5);
    LogCapture log;
    prefs.setInt("Coins", 9);
    EXPECT_EQ(prefs.getInt("Coins", 0), 9);
    EXPECT_EQ(log.lines().size(), 1u);
    // The open object says 9, the disk still 5; the listing after it shows neither a temporary
    // file nor a previous copy left by the failed write.
    EXPECT_EQ(Preferences(crowded).getInt("Coins", 0), 5);
    EXPECT_EQ(folder.entries(), Names{name});
}

}  // namespace
}  // namespace orchard::platform
