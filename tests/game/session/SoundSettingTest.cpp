// The stored sound setting over a real preferences file: on when never
// stored, what is stored read back (a damaged value reads off), and a setting
// without stored preferences.

#include <gtest/gtest.h>

#include "../../platform/TempFolder.h"
#include "game/session/SoundSetting.h"
#include "platform/Preferences.h"

namespace orchard::game {
namespace {

TEST(SoundSetting, IsOnUntilStoredAndReadsBackWhatWasStored) {
    platform::test::TempFolder folder;
    platform::Preferences stored{platform::preferencesFile(folder.path())};
    SoundSetting setting;
    setting.keepIn(&stored);
    EXPECT_TRUE(setting.on());

    for (const bool on : {false, true, false}) {
        setting.store(on);
        EXPECT_EQ(setting.on(), on);
        const platform::Preferences reread(platform::preferencesFile(folder.path()));
        EXPECT_EQ(reread.getInt("Sound", -1), on ? 1 : 0);
        EXPECT_EQ(SoundSetting::storedOn(&reread), on);
    }
    stored.setInt("Sound", 7);
    EXPECT_FALSE(setting.on()) << "only 1 is on";
}

TEST(SoundSetting, WithoutStoredPreferencesIsOnAndKeepsNothing) {
    SoundSetting setting;
    setting.store(false);
    EXPECT_TRUE(setting.on());
    EXPECT_TRUE(SoundSetting::storedOn(nullptr));
}

}  // namespace
}  // namespace orchard::game
