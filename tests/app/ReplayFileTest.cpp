// The replay file format: what is written reads back the same, and a broken
// file is refused with its name and line.

#include "app/ReplayFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orchard::app {
namespace {

using Kind = ReplayEvent::Kind;

TEST(ReplayFile, WhatIsWrittenReadsBackExactly) {
    Replay replay;
    // The largest 32-bit unsigned value, which a reader going through a signed int would not bring
    // back.
    replay.header.seed = 4294967295u;
    replay.header.scene = "play";
    replay.header.level = 84;
    replay.header.coins = 1200;
    replay.header.sound = false;
    replay.header.progress = {{1, 3, false, 900}, {2, 0, false, 0}, {84, 1, true, 7}};
    // The events are compared exactly, so positions such as 959.99994 need enough digits in the
    // file to give the same float. Frames 1 and 9 hold two events each, whose order must survive.
    // The typed text has a space, a percent sign, a two-byte character and a newline, which would
    // break a format of one event per line if written as it is.
    replay.events = {
        {1, Kind::Down, 0.1f, 959.99994f, ""},
        {1, Kind::Move, 270.0f, 480.0f, ""},
        {2, Kind::Move, -3.25f, 1000.5f, ""},
        {9, Kind::Up, 123.456787f, 0.0f, ""},
        {9, Kind::Key, 0, 0, "back"},
        {10, Kind::Key, 0, 0, "backspace"},
        {12, Kind::Text, 0, 0, "a b%c\xc3\xa9\n"},
    };
    // Well after the last event on frame 12, so lastFrame() has to give 40 and not 12.
    replay.endFrame = 40;
    std::stringstream text;
    writeReplay(text, replay);
    const Replay back = readReplay(text, "r.txt");
    EXPECT_EQ(back.header, replay.header);
    EXPECT_EQ(back.events, replay.events);
    EXPECT_EQ(back.endFrame, replay.endFrame);
    EXPECT_EQ(back.lastFrame(), 40);
    EXPECT_NE(text.str().find("\n1 move 270 480\n"), std::string::npos) << "whole pixels stay whole: " << text.str();
}

TEST(ReplayFile, ACutOffRecordingEndsWithItsLastEventAndTheHeaderDefaultsHold) {
    // There is no end line, as when a recording is cut off, so the last frame is that of the last
    // event, 7. The Windows line ending, the comment and the blank line must all be skipped over,
    // and the scene, level and sound not given take their defaults.
    std::istringstream text("orchard-replay 1\r\n# a comment\n\nseed 3\n5 down 1 2\n7 up 1.5 2\n");
    const Replay replay = readReplay(text, "r.txt");
    EXPECT_EQ(replay.header.seed, 3u);
    EXPECT_EQ(replay.header.scene, "loading");
    EXPECT_FALSE(replay.header.level);
    EXPECT_TRUE(replay.header.sound);
    EXPECT_FALSE(replay.endFrame);
    EXPECT_EQ(replay.lastFrame(), 7);
    ASSERT_EQ(replay.events.size(), 2u);
    EXPECT_EQ(replay.events[1], (ReplayEvent{7, Kind::Up, 1.5f, 2.0f, ""}));
}

// A replay text with one fault, and words that the refusal must contain.
struct Broken {
    const char* text;
    /// Part of the message: the line, what is wrong.
    const char* says;
};

class BrokenReplay : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenReplay, IsRefusedNamingTheFileAndTheLine) {
    std::istringstream text(GetParam().text);
    try {
        // The name is there for the message alone, as the text comes from the stream. An exception
        // of another type is not caught here and fails the test.
        readReplay(text, "bug.replay");
        FAIL() << "read without complaint";
    } catch (const ReplayFileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("bug.replay"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenReplay,
    ::testing::Values(
        Broken{"", "empty"}, Broken{"seed 3\n", "line 1: not a replay"}, Broken{"orchard-replay 2\n", "version 2"},
        Broken{"orchard-replay 1\nseed x\n", "line 2: the seed"},
        Broken{"orchard-replay 1\nscene ../../etc/passwd\n", "not a path"},
        Broken{"orchard-replay 1\nscene welcome\nlevel 2\n", "not play"},
        Broken{"orchard-replay 1\nlevel 85\n", "the level"}, Broken{"orchard-replay 1\ncoins -1\n", "coins"},
        Broken{"orchard-replay 1\nfps 30\n", "60 frames a second"},
        Broken{"orchard-replay 1\nsound maybe\n", "sound is on or off"},
        Broken{"orchard-replay 1\nprogress 3 4 open 0\n", "the stars"},
        Broken{"orchard-replay 1\nprogress 3 1 open 0\nprogress 3 2 open 0\n", "line 3: level 3"},
        Broken{"orchard-replay 1\ncolour red\n", "unknown line"}, Broken{"orchard-replay 1\n0 down 1 1\n", "the frame"},
        Broken{"orchard-replay 1\n5 down 1 1\n4 up 1 1\n", "line 3: frame 4 comes after frame 5"},
        Broken{"orchard-replay 1\n5 down nan 1\n", "a position"},
        Broken{"orchard-replay 1\n5 down 1e30 1\n", "a position"},
        Broken{"orchard-replay 1\n5 down 1\n", "FRAME down X Y"},
        Broken{"orchard-replay 1\n5 key home\n", "unknown key"}, Broken{"orchard-replay 1\n5 text %4\n", "escape"},
        Broken{"orchard-replay 1\n5 jump 1 1\n", "unknown event"},
        Broken{"orchard-replay 1\n5 end\n6 down 1 1\n", "after the end"},
        Broken{"orchard-replay 1\n5 down 1 1\nseed 3\n", "header line after the events"}));

}  // namespace
}  // namespace orchard::app
