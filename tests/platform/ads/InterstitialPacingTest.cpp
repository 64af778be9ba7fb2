// The cap on interstitials: each one, the first of a run too, once its
// spacing of play has passed, to the second.

#include <gtest/gtest.h>

#include "platform/ads/InterstitialPacing.h"

namespace orchard::platform::ads {
namespace {

struct PacingCase {
    float spacing;
    bool oneShown;
    /// Play counted since (half-second frames, exact in a float).
    int halfSeconds;
    bool allows;
    float secondsToNext;
};

TEST(InterstitialPacing, AllowsEachTheFirstTooOnceItsSpacingHasPassed) {
    const PacingCase cases[] = {
        {30.0f, false, 0, false, 30.0f},  // none shown yet: the run has just begun
        {30.0f, false, 60, true, 0.0f},   // the first, after the spacing
        {30.0f, true, 0, false, 30.0f},   // one just opened
        {30.0f, true, 59, false, 0.5f},   // half a second short
        {30.0f, true, 60, true, 0.0f},    // exactly the spacing
        {30.0f, true, 61, true, 0.0f},    // past it
        {0.0f, true, 0, true, 0.0f},      // no cap
        {-5.0f, true, 0, true, 0.0f},     // no cap either
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "spacing " << c.spacing << ", shown " << c.oneShown << ", " << c.halfSeconds
                                        << " half seconds");
        InterstitialPacing pacing(c.spacing);
        if (c.oneShown) pacing.opened();
        for (int k = 0; k < c.halfSeconds; ++k) pacing.countPlay(0.5f);
        EXPECT_EQ(pacing.allows(), c.allows);
        EXPECT_EQ(pacing.secondsToNext(), c.secondsToNext);
    }
}

TEST(InterstitialPacing, OpeningStartsTheCountAgain) {
    InterstitialPacing pacing(10.0f);
    pacing.opened();
    pacing.countPlay(25.0f);
    ASSERT_TRUE(pacing.allows());
    pacing.opened();
    EXPECT_FALSE(pacing.allows());
    EXPECT_EQ(pacing.secondsToNext(), 10.0f);
}

}  // namespace
}  // namespace orchard::platform::ads
