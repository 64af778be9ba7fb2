// The back key on the real cash-out form: it goes back to the welcome screen
// as the form's back button does, also while a text field takes typing.

#include <gtest/gtest.h>

#include <optional>

#include "CoreTestSupport.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/World.h"
#include "headless/HeadlessApp.h"
#include "launch/HeadlessGame.h"

namespace orchard::game::test {
namespace {

class CashOutBackKey : public CoreTest {
protected:
    CashOutBackKey() {
        headless::HeadlessOptions options = launch::headlessGame(nullptr, 1);
        options.firstScene = "welcome";
        app_.emplace(std::move(options));
        app_->step();
        // The welcome screen's payout button leads to the form.
        app_->world().find("cashout")->getComponent<engine::ui::Button>()->click();
        app_->step(2);
    }
    std::string scene() { return app_->engine().scenes().activeScene(); }

    std::optional<headless::HeadlessApp> app_;
};

TEST_F(CashOutBackKey, GoesBackToTheWelcomeScreen) {
    ASSERT_EQ(scene(), "cashout");
    app_->pressBack();
    app_->step(2);
    EXPECT_EQ(scene(), "welcome");
}

TEST_F(CashOutBackKey, GoesBackAlsoWhileTheEmailFieldTakesTyping) {
    ASSERT_EQ(scene(), "cashout");
    const engine::Vec2 field = app_->world().find("email_box")->worldPosition().xy();
    app_->pressWorld(field);
    app_->step();
    app_->releaseWorld(field);
    app_->step();
    app_->typeText("a@b");
    app_->step();
    app_->pressBack();
    app_->step(2);
    EXPECT_EQ(scene(), "welcome");
}

}  // namespace
}  // namespace orchard::game::test
