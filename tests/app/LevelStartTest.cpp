/*
 * Checks how a level is chosen from a data folder and handed to the play state before the play
 * scene starts. Tests write a level list file or leave it out, call chooseLevel, pass the result
 * to handToPlayState, and look at the session, in one case after the scene has run a step. The
 * temporary folder and the session belong to the fixture, so each test starts with new ones.
 */
#include "launch/LevelStart.h"

#include "../platform/TempFolder.h"
#include "game/core/LevelSetup.h"
#include "game/levels/DefaultLevels.h"
#include "game/levels/LevelFile.h"
#include "game/levels/LevelFilePath.h"
#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"
#include "launch/HeadlessGame.h"
#include "platform/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace orchard::launch {
namespace {

class LevelStartTest : public ::testing::Test {
protected:
    /// The session of this case, shared by every app it starts.
    game::GameSession& gameSession() const { return *session_; }
    game::PlayState& playState() const { return session_->play; }

    const std::filesystem::path& data() const { return folder_.path(); }
    std::string levelFile() const { return game::levelFilePath(data()); }

    /// Writes `maps` as the data folder's level list file.
    void writeLevelFile(game::LevelList maps) const {
        // The temporary folder starts empty, so the level list's own folder has to be made before
        // the file can be saved.
        std::filesystem::create_directories(game::levelFileFolder(data()));
        game::LevelFile file;
        file.path = levelFile();
        file.records = std::move(maps);
        file.save();
    }

    /// Loads "play" headless on the data folder, as the app does after handToPlayState.
    void runPlayScene() const {
        // The app shares session_, so what the scene puts into the play state can still be read
        // after the app is destroyed at the end of this method.
        headless::HeadlessOptions options = headlessGame(session_, 1);
        options.dataFolder = data();
        options.firstScene = "play";
        headless::HeadlessApp app(std::move(options));
        app.step();
    }

    platform::test::TempFolder folder_;
    std::shared_ptr<game::GameSession> session_ = std::make_shared<game::GameSession>();
};

TEST_F(LevelStartTest, WithoutALevelFileItTakesTheDefaultTableAndWritesNothing) {
    const ChosenLevel chosen = chooseLevel(data(), 17);
    EXPECT_EQ(chosen.level, 17);
    ASSERT_NE(chosen.maps, nullptr);
    EXPECT_EQ(chosen.maps->size(), static_cast<std::size_t>(game::kLevelCount));
    // Choosing a level only reads; even the folder that would hold the file must not appear.
    EXPECT_TRUE(folder_.entries().empty()) << "no level list file, no folder for it";
}

TEST_F(LevelStartTest, ThePlaySceneGetsTheRecordAndProgressOfTheLevelFile) {
    game::LevelList maps = game::buildDefaultLevels();
    // Records stand in level order from 1, so index 2 is level 3. The three values are changed
    // here so that the checks below can tell the file's record from the default one.
    maps[2]->targetScore = 777;
    maps[2]->timeLimit = 42.0f;
    maps[2]->highScore = 1234;
    writeLevelFile(maps);

    const ChosenLevel chosen = chooseLevel(data(), 3);
    handToPlayState(gameSession(), chosen, nullptr);
    EXPECT_EQ(playState().level, 3);
    // Compares pointers, not contents: a copy with equal records would fail.
    EXPECT_EQ(playState().levels, chosen.maps) << "the list itself, as the level select hands it over";
    // The target, time limit and best score are checked after a step of the scene, whereas the
    // level and list are in place straight after the hand-over.
    runPlayScene();
    EXPECT_EQ(playState().targetScore, 777);
    EXPECT_EQ(playState().timeLimit, 42.0f);
    EXPECT_EQ(playState().bestScore, 1234);
    EXPECT_EQ(playState().kinds, (*chosen.maps)[2]->fruitKinds);
}

TEST_F(LevelStartTest, ALevelMissingFromTheFileIsRefused) {
    game::LevelList maps = game::buildDefaultLevels();
    // Removes level 5, which moves level 6 to index 4. Level 6 must still be found below, so the
    // lookup has to go by the record's level number and not by its position.
    maps.erase(maps.begin() + 4);
    writeLevelFile(maps);
    EXPECT_THROW(chooseLevel(data(), 5), LevelNotInList);
    EXPECT_EQ(chooseLevel(data(), 6).level, 6);
}

TEST_F(LevelStartTest, ADamagedOrUnreadableFileIsRefusedAndLeftAsItWas) {
    writeLevelFile(game::buildDefaultLevels());
    const std::string whole = platform::test::readFile(levelFile());
    // One case is a real file cut short by 7 bytes, the other is two bytes long. The second needs
    // its length spelled out, because its first byte is zero and would end a plain C string at
    // once.
    for (const std::string& damaged : {whole.substr(0, whole.size() - 7), std::string("\x00\x01", 2)}) {
        platform::test::writeFile(levelFile(), damaged);
        EXPECT_THROW(chooseLevel(data(), 1), LevelFileError);
        // Compares the bytes after the refusal: the file must be neither replaced by defaults nor
        // moved away.
        EXPECT_EQ(platform::test::readFile(levelFile()), damaged);
    }
    // A folder where the file should be cannot be read as one.
    std::filesystem::remove(levelFile());
    // The path is reused for a folder, so the damaged file had to be removed first.
    std::filesystem::create_directory(levelFile());
    try {
        chooseLevel(data(), 1);
        // Without this line the test would pass when nothing is thrown, as the check of the
        // message sits in the catch block.
        ADD_FAILURE() << "a folder was read as the level list";
    } catch (const LevelFileError& error) {
        EXPECT_EQ(std::string(error.what()), "the level list file " + levelFile() +
                                                 " is a folder, not a file; it is left as it is: move it away to start "
                                                 "from the default levels");
    }
    EXPECT_TRUE(std::filesystem::is_directory(levelFile()));
}

TEST_F(LevelStartTest, TheSoundFlagFollowsTheStoredSoundPreferenceAsOnTheWelcomeScreen) {
    const ChosenLevel chosen = chooseLevel(data(), 1);
    struct Case {
        std::optional<int> stored;
        bool sound;
    };
    // The unset case has to come first, because the later ones store a value in the same
    // preferences file. A stored 2 counts as off: of the stored values tried, just 1 turns the
    // sound on.
    for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        platform::Preferences preferences(platform::preferencesFile(data()));
        if (c.stored) preferences.setInt("Sound", *c.stored);
        // Starts from the opposite of the expected value, so the check passes only if
        // handToPlayState really sets the flag.
        gameSession().sound = !c.sound;
        handToPlayState(gameSession(), chosen, &preferences);
        EXPECT_EQ(gameSession().sound, c.sound) << (c.stored ? *c.stored : -1);
    }
    gameSession().sound = false;
    // The last loop case stored 2, which means off, so sound on here shows that the file is not
    // consulted when no preferences are passed.
    handToPlayState(gameSession(), chosen, nullptr);
    EXPECT_TRUE(gameSession().sound) << "no preferences: the default, sound on";
}

}  // namespace
}  // namespace orchard::launch
