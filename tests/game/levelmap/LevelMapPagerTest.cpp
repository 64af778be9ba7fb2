// The level select on the real "select_map" scene: paging with the page
// buttons, taps on nodes, the "back" button's pressed look and the back key.
// Each case first drops the switch to "play" that the select's start step
// asks for, so that the map stays up to be driven (see SelectMapFixture).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/LevelSetup.h"
#include "SelectMapFixture.h"

namespace orchard::game::test {
namespace {

// The fixture cannot be copied or moved, hence the pointer. Its constructor has already run the
// first frame, so the play state holds the level handed on by the start step even though the
// switch itself is dropped.
std::unique_ptr<SelectMapFixture> heldMap(int openLevels) {
    auto map = std::make_unique<SelectMapFixture>(levelsOpenTo(openLevels));
    map->holdScene();
    return map;
}

// Buttons are tapped in the order given, starting from page 0; `page` counts from 0.
struct PagingCase {
    std::vector<std::string> buttons;
    int page;
};

TEST(LevelMapPager, PageButtonsStepThroughSixPagesAndWrapAround) {
    // ButtonNext adds one and ButtonReview takes one away, modulo six. From page 0, one
    // ButtonReview gives 5 and two give 4, while six ButtonNext lead back to 0.
    const std::vector<PagingCase> cases = {
        {{}, 0},
        {{"ButtonNext"}, 1},
        {{"ButtonReview"}, 5},
        {{"ButtonReview", "ButtonNext"}, 0},
        {{"ButtonNext", "ButtonNext", "ButtonNext", "ButtonNext", "ButtonNext"}, 5},
        {{"ButtonNext", "ButtonNext", "ButtonNext", "ButtonNext", "ButtonNext", "ButtonNext"}, 0},
        {{"ButtonReview", "ButtonReview"}, 4},
    };
    for (const PagingCase& paging : cases) {
        // A new map for each case, so that no case starts on the page where the one before it
        // ended.
        auto map = heldMap(1);
        for (const std::string& button : paging.buttons) map->tap(map->object(button));
        std::string pressed;
        for (const std::string& button : paging.buttons) pressed += button + " ";
        EXPECT_EQ(map->pageOnShow(), paging.page) << pressed;
        EXPECT_EQ(map->markOn(), paging.page) << pressed;
        EXPECT_EQ(map->pendingScene(), "") << pressed;
    }
}

// The start step had chosen level 5, the highest open one, so level 3 in the play state can only
// come from the tap.
TEST(LevelMapPager, TapOnAnOpenNodeStartsItsLevel) {
    auto map = heldMap(5);
    map->tap(map->node(3));
    EXPECT_EQ(map->pendingScene(), "play");
    EXPECT_EQ(map->playState().level, 3);
}

TEST(LevelMapPager, TapOnALockedNodeDoesNothing) {
    auto map = heldMap(5);
    map->tap(map->node(6));
    EXPECT_EQ(map->pendingScene(), "");
    // holdScene() drops the scene request but leaves the play state alone, which is why 5 is
    // expected here and not 0.
    EXPECT_EQ(map->playState().level, 5) << "still the level the start step handed on";
    EXPECT_EQ(map->pageOnShow(), 0);
    EXPECT_EQ(map->markOn(), 0);
}

TEST(LevelMapPager, PressedLookOfBackFollowsTheFingerUntilItIsLifted) {
    auto map = heldMap(1);
    engine::GameObject& back = map->object("back");
    engine::GameObject& pressed = map->object("pressed");
    const engine::Vec3 on = back.worldPosition();
    EXPECT_FALSE(pressed.activeSelf());

    map->app().pressWorld({on.x, on.y});
    map->app().step();
    EXPECT_TRUE(pressed.activeSelf());
    // A point away from the button. The release happens there too, so no scene is requested; the
    // complete tap at the end shows that the button does work.
    map->app().moveWorld({0.0f, -4.5f});
    map->app().step();
    EXPECT_TRUE(pressed.activeSelf()) << "stays on after the finger slides off";
    map->app().releaseWorld({0.0f, -4.5f});
    map->app().step();
    EXPECT_FALSE(pressed.activeSelf()) << "off in the first frame without a finger";
    EXPECT_EQ(map->pendingScene(), "");

    map->tap(back);
    EXPECT_EQ(map->pendingScene(), "welcome");
}

// The counterpart of the case above: the pressed look depends on where the finger is now, but the
// action depends on where the press began.
TEST(LevelMapPager, PressedLookOfBackComesOnWhenTheFingerSlidesOntoIt) {
    auto map = heldMap(1);
    const engine::Vec3 on = map->object("back").worldPosition();
    map->app().pressWorld({0.0f, -4.5f});
    map->app().step();
    EXPECT_FALSE(map->object("pressed").activeSelf());
    map->app().moveWorld({on.x, on.y});
    map->app().step();
    EXPECT_TRUE(map->object("pressed").activeSelf()) << "the look follows the finger on the level select";
    map->app().releaseWorld({on.x, on.y});
    map->app().step();
    EXPECT_EQ(map->pendingScene(), "") << "the press began on no button";
}

TEST(LevelMapPager, BackKeyLeadsToWelcomeWhateverTheScreenShows) {
    auto map = heldMap(1);
    map->tap(map->object("ButtonNext"));
    // Node 20 lies on page 1, which holds levels 17 to 32, hence the tap on ButtonNext. The finger
    // is still down on the node when the back key comes, so the key must work during a press as
    // well.
    const engine::Vec3 node = map->node(20).worldPosition();
    map->app().pressWorld({node.x, node.y});
    map->app().step();
    map->app().pressBack();
    map->app().step();
    EXPECT_EQ(map->pendingScene(), "welcome");
}

}  // namespace
}  // namespace orchard::game::test
