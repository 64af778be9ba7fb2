// The session of a new run, as the app makes it.

#include <gtest/gtest.h>

#include "FirstPlayState.h"
#include "game/session/GameSession.h"

namespace orchard::game::test {
namespace {

TEST(FreshRun, ThePlayStateStartsWithItsFirstValues) { ASSERT_NO_FATAL_FAILURE(expectFirstPlayState(GameSession{})); }

}  // namespace
}  // namespace orchard::game::test
