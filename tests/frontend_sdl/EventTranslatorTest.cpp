/*
 * Checks how SDL events become the engine's input events. The fixture pushes hand-made events into
 * SDL's queue, polls them back and translates them with the mapping of a real test window. Events
 * that mean nothing to the engine yield no result, so the tests compare the number of results as
 * well as their contents.
 */
#include "frontend_sdl/EventTranslator.h"

#include "SdlTestWindow.h"

#include <vector>

namespace orchard::sdl {
namespace {

// Events go through SDL's own queue, as they would from the display server.
using testing::fingerEvent;
using testing::keyEvent;
using testing::mouseButtonEvent;

class EventTranslatorTest : public testing::SdlTestWindow {
protected:
    std::vector<InputEvent> pushAndTranslate(std::vector<SDL_Event> events) {
        // Pumping first brings waiting system events into the queue, so that the flush drops them
        // too and they cannot mix with the pushed ones.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (SDL_Event& event : events) EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        std::vector<InputEvent> translated;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_WINDOWEVENT) continue;  // the display server's own news
            if (auto input = translator_.translate(event, window_->mapping())) translated.push_back(*input);
        }
        return translated;
    }

    EventTranslator translator_;
};

// A fatal assertion leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// the test as well.
void expectPointer(const InputEvent& event, PointerAction action, float x, float y) {
    const auto* pointer = std::get_if<PointerEvent>(&event);
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->action, action);
    EXPECT_FLOAT_EQ(pointer->position.x, x);
    EXPECT_FLOAT_EQ(pointer->position.y, y);
}

TEST_F(EventTranslatorTest, MouseAndTouchBecomeThePrimaryPointerWithABottomLeftOrigin) {
    // Seven events give five results, as both events of finger 8 are dropped and its lift does not
    // end finger 7's press. Heights are flipped: mouse y 200 becomes 960 - 200 = 760, and finger y
    // 0.25 becomes 960 - 240 = 720.
    const auto events = pushAndTranslate({
        mouseButtonEvent(SDL_MOUSEBUTTONDOWN, 100, 200),
        mouseButtonEvent(SDL_MOUSEBUTTONUP, 100, 200),
        fingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
        fingerEvent(SDL_FINGERDOWN, 8, 0.9f, 0.9f),  // a second finger is not the pointer
        fingerEvent(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
        fingerEvent(SDL_FINGERUP, 8, 0.9f, 0.9f),
        fingerEvent(SDL_FINGERUP, 7, 0.5f, 0.75f),
    });
    ASSERT_EQ(events.size(), 5u);
    ASSERT_NO_FATAL_FAILURE(expectPointer(events[0], PointerAction::Down, 100, 760));
    ASSERT_NO_FATAL_FAILURE(expectPointer(events[1], PointerAction::Up, 100, 760));
    ASSERT_NO_FATAL_FAILURE(expectPointer(events[2], PointerAction::Down, 270, 720));
    ASSERT_NO_FATAL_FAILURE(expectPointer(events[3], PointerAction::Move, 270, 480));
    ASSERT_NO_FATAL_FAILURE(expectPointer(events[4], PointerAction::Up, 270, 240));
}

TEST_F(EventTranslatorTest, PointerPositionsFollowTheLetterboxOfAResizedWindow) {
    window_->resize(1000, 960);  // 230-unit bars left and right
    // The viewport is in drawable pixels while the bar is known in window units, hence the factor.
    ASSERT_EQ(window_->mapping().viewport().x, 230 * static_cast<int>(window_->mapping().pixelsPerWindowUnit()));
    // Window x 230 is the screen's left edge and gives 0. The finger at half the window's width is
    // at 500, and 500 - 230 = 270.
    const auto events = pushAndTranslate({
        mouseButtonEvent(SDL_MOUSEBUTTONDOWN, 230, 960),
        fingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
    });
    ASSERT_EQ(events.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(expectPointer(events[0], PointerAction::Down, 0, 0));
    ASSERT_NO_FATAL_FAILURE(expectPointer(events[1], PointerAction::Down, 270, 480));
}

TEST_F(EventTranslatorTest, EscapeAndThePhoneBackKeyAreTheBackKeyAndTypingIsText) {
    // SDL marks the events of a held key with a non-zero repeat. That event and the plain A key
    // give no result, so six events become four; letters arrive as text events instead.
    SDL_Event repeat = keyEvent(SDL_SCANCODE_ESCAPE);
    repeat.key.repeat = 1;
    const auto events =
        pushAndTranslate({keyEvent(SDL_SCANCODE_ESCAPE), keyEvent(SDL_SCANCODE_AC_BACK), repeat,
                          keyEvent(SDL_SCANCODE_A), testing::textEvent("é1"), keyEvent(SDL_SCANCODE_BACKSPACE)});
    ASSERT_EQ(events.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<BackKeyEvent>(events[0]));
    EXPECT_TRUE(std::holds_alternative<BackKeyEvent>(events[1]));
    ASSERT_TRUE(std::holds_alternative<TextEvent>(events[2]));
    EXPECT_EQ(std::get<TextEvent>(events[2]).text, "é1");
    EXPECT_TRUE(std::holds_alternative<BackspaceEvent>(events[3]));
}

}  // namespace
}  // namespace orchard::sdl
