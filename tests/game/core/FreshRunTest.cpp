// The play state of a process that has not reset it: this binary holds this
// one case so that nothing runs before it, whichever way it is started.

#include <gtest/gtest.h>

#include "FirstPlayState.h"

namespace orchard::game::test {
namespace {

TEST(FreshRun, ThePlayStateStartsWithItsFirstValues) { expectFirstPlayState(); }

}  // namespace
}  // namespace orchard::game::test
