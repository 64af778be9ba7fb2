/*
 * Taps and types at the "Name" field of the "widgets" scene, then checks its stored text and what
 * the last frame drew. A tap on the field gives it the focus and a tap elsewhere takes it away,
 * and typed text counts only in between. The caret is added for drawing and is not part of the
 * stored text.
 */
#include "engine/ui/InputField.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "WidgetTestApp.h"

#include <gtest/gtest.h>

namespace orchard::engine::ui {
namespace {

class InputFieldTest : public ::testing::Test {
protected:
    void tap(Vec2 at) {
        app_->pressWorld(at);
        app_->releaseWorld(at);
        app_->step();
    }
    void type(const std::string& text) {
        app_->typeText(text);
        app_->step();
    }
    InputField& field() { return *app_->world().find("Name")->getComponent<InputField>(); }
    // Reads the last finished frame in drawing order, so a change shows here only after a step.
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
    // The rows build on each other: each types onto the text the row above left. "Zo" takes "ab"
    // to become "Zoab", and then only one of three euro signs fits the limit of five.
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
    // Focus alone removes the placeholder, even though the text is still empty.
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"|", "Score"}));
    type("Al");
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"Al|", "Score"}));
    // Losing the focus drops the caret and keeps the text.
    tap({0, -4});
    EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"Al", "Score"}));
}

}  // namespace
}  // namespace orchard::engine::ui
