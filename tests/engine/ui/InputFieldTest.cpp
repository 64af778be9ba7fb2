/*
 * Drives a text field in a headless app and checks its text, its focus and what gets drawn. The
 * tests feed taps or characters, run a frame, then read the component or the texts of the last
 * frame. The final test adds a second field and reads the places that the fields report to the
 * engine's input, handing their ids back to move the focus. Checks come after a step because fed
 * input is handled when a frame runs.
 */
#include "engine/ui/InputField.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "WidgetTestApp.h"

#include <gtest/gtest.h>

#include <string_view>

namespace orchard::engine::ui {
namespace {

class InputFieldTest : public ::testing::Test {
protected:
    void tap(Vec2 at) {
        // Press and release are both fed before the one step, so the whole tap falls into a single
        // frame.
        app_->pressWorld(at);
        app_->releaseWorld(at);
        app_->step();
    }
    void type(const std::string& text) {
        app_->typeText(text);
        app_->step();
    }
    InputField& field() { return *app_->world().find("Name")->getComponent<InputField>(); }
    std::vector<std::string> drawnTexts() {
        std::vector<std::string> texts;
        for (const auto& call : app_->render().lastFrame().texts) texts.push_back(call.text);
        return texts;
    }

    std::unique_ptr<headless::HeadlessApp> app_ = testing::makeWidgetApp("widgets");
};

TEST_F(InputFieldTest, TakesTypedTextOnlyWhileFocusedByATap) {
    type("lost");
    EXPECT_EQ(field().text, "") << "not focused yet";
    // Just inside the upper right corner: the field spans -2 to 2 across and -0.5 to 0.5 up.
    tap({1.9f, 0.4f});
    EXPECT_TRUE(field().focused());
    type("Zoë");
    EXPECT_EQ(field().text, "Zoë");
    tap({2.5f, 3.0f});
    EXPECT_FALSE(field().focused()) << "a tap elsewhere takes the focus";
    type("x");
    EXPECT_EQ(field().text, "Zoë");
}

TEST_F(InputFieldTest, BackspaceRemovesWholeCharactersAndTheLimitCountsCharacters) {
    tap({0, 0});
    struct Step {
        const char* typed;
        const char* expected;
    };
    // The steps share one field that is never cleared, so each expected text builds on the one
    // before. "Zoab" holds four characters and the limit is five, so one of the three euro signs
    // still fits.
    const Step steps[] = {
        {"Zoë", "Zoë"},       {"\b", "Zo"},  // the two bytes of ë go together
        {"a\tb\n", "Zoab"},                  // control characters are not text
        {"€€€", "Zoab€"},                    // five characters, whatever their bytes
        {"\b\b\b\b\b\b", ""},                // more backspaces than text
        {"😀\b", ""},
    };
    for (const Step& step : steps) {
        type(step.typed);
        EXPECT_EQ(field().text, step.expected) << "after typing \"" << step.typed << "\"";
    }
}

TEST_F(InputFieldTest, ShowsThePlaceholderWhileEmptyAndACaretWhileFocused) {
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"Your name", "Score"}));
    tap({0, 0});
    // Focus alone hides the placeholder, even though the text is still empty.
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"|", "Score"}));
    type("Al");
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"Al|", "Score"}));
    tap({0, -4});
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"Al", "Score"}));
}

// What a front end with a keyboard of its own (a phone's, in a page) relies
// on: every field says each frame where it is, what it takes and holds, and
// takes the focus fed to it; a tap still decides over a fed focus.
TEST_F(InputFieldTest, ReportsItsPlaceEveryFrameAndTakesTheFocusAFrontEndFeeds) {
    GameObject& mailObject = app_->world().createObject("Mail");
    mailObject.setLocalPosition({0, -3, 0});
    auto& mail = mailObject.addComponent<InputField>();
    mail.size = {2, 1};
    mail.keyboard = TextKeyboard::Email;
    // The new field reports its place during a frame, so one must run before the places are read.
    app_->step();

    Input& input = app_->engine().input();
    const Camera& camera = app_->engine().camera();
    ASSERT_EQ(input.textFields().size(), 2u);
    // Tells the two fields apart by keyboard, so it works only while they differ. It reads the
    // list afresh on every call, which keeps the id, text and focus it returns current.
    const auto placeOf = [&](std::string_view name) {
        for (const TextFieldPlace& place : input.textFields())
            if (place.keyboard == (name == "Mail" ? TextKeyboard::Email : TextKeyboard::Text)) return place;
        ADD_FAILURE() << "no place for " << name;
        return TextFieldPlace{};
    };
    const TextFieldPlace name = placeOf("Name");
    const Vec2 low = camera.worldToScreen({-2, -0.5f});
    const Vec2 high = camera.worldToScreen({2, 0.5f});
    EXPECT_NEAR(name.low.x, low.x, 0.01f);
    EXPECT_NEAR(name.low.y, low.y, 0.01f);
    EXPECT_NEAR(name.high.x, high.x, 0.01f);
    EXPECT_NEAR(name.high.y, high.y, 0.01f);
    EXPECT_EQ(name.characterLimit, 5);
    EXPECT_FALSE(name.focused);

    // The focus is fed before the frame that carries the text, and the text must already land in
    // Mail. Its 14 characters also show that Name's limit of five does not apply here.
    input.feedFieldFocus(placeOf("Mail").id);
    type("me@example.org");
    EXPECT_TRUE(mail.focused());
    EXPECT_FALSE(field().focused());
    EXPECT_EQ(mail.text, "me@example.org");
    EXPECT_EQ(placeOf("Mail").text, "me@example.org") << "the place carries the text as it is now";
    EXPECT_TRUE(placeOf("Mail").focused);

    input.feedFieldFocus(placeOf("Name").id);
    tap({0, -3});
    EXPECT_TRUE(mail.focused()) << "a tap in the same frame decides";

    // Id 0 stands for no field: the focus is dropped and the typed "x" goes nowhere.
    input.feedFieldFocus(0);
    type("x");
    EXPECT_FALSE(mail.focused());
    EXPECT_FALSE(field().focused());
    EXPECT_EQ(mail.text, "me@example.org");

    mailObject.setActive(false);
    app_->step();
    EXPECT_EQ(input.textFields().size(), 1u) << "a hidden field has no place";
}

}  // namespace
}  // namespace orchard::engine::ui
