#include "platform/Log.h"

#include <gtest/gtest.h>

namespace orchard::platform {
namespace {

using Lines = std::vector<std::string>;

TEST(LogCapture, ReceivesOnlyLinesWrittenWhileItLives) {
    logLine("before");
    {
        LogCapture capture;
        logLine("saved!");
        logLine("Ads");
        EXPECT_EQ(capture.lines(), (Lines{"saved!", "Ads"}));
        EXPECT_TRUE(capture.contains("save"));
        EXPECT_FALSE(capture.contains("before"));
    }
    LogCapture later;
    logLine("after");
    EXPECT_EQ(later.lines(), Lines{"after"});
}

TEST(LogCapture, NestedCapturesEachReceiveEveryLine) {
    LogCapture outer;
    logLine("one");
    {
        LogCapture inner;
        logLine("two");
        EXPECT_EQ(inner.lines(), Lines{"two"});
    }
    logLine("three");
    EXPECT_EQ(outer.lines(), (Lines{"one", "two", "three"}));
}

}  // namespace
}  // namespace orchard::platform
