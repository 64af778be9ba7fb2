// The engine's game slot as the game reads it: a session made on first use
// and kept, the app's own session taken as it is, and anything else refused.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "game/session/GameSession.h"
#include "headless/HeadlessApp.h"

namespace orchard::game {
namespace {

class NotASession : public engine::GameContext {};

headless::HeadlessOptions withGame(std::shared_ptr<engine::GameContext> game) {
    headless::HeadlessOptions options;
    options.game = std::move(game);
    return options;
}

TEST(SessionSlot, AnEmptySlotGetsOneSessionAndTheAppsOwnIsTakenAsItIs) {
    headless::HeadlessApp bare;
    GameSession& made = session(bare.engine());
    EXPECT_EQ(&session(bare.engine()), &made);

    auto own = std::make_shared<GameSession>();
    headless::HeadlessApp given(withGame(own));
    EXPECT_EQ(&session(given.engine()), own.get());
}

TEST(SessionSlot, SomethingElseInTheSlotIsRefused) {
    headless::HeadlessApp app(withGame(std::make_shared<NotASession>()));
    EXPECT_THROW(session(app.engine()), std::logic_error);
}

}  // namespace
}  // namespace orchard::game
