// The advertising object is made once per run, by the first starter.

#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "engine/GameObject.h"

namespace orchard::game::test {
namespace {

class AdsStarterTest : public AdsTest {};

TEST_F(AdsStarterTest, ASecondOneDoesNothing) {
    startApp(0);
    const AdController* first = &controller();
    loadScene("ads_other");
    loadScene("ads");
    EXPECT_EQ(countNamed("Ads"), 1);
    EXPECT_EQ(&controller(), first);
    EXPECT_TRUE(controller().gameObject().survivesSceneLoads());
}

}  // namespace
}  // namespace orchard::game::test
