// The replay file format: what is written reads back the same, and a broken
// file is refused with its name and line.

#include "replay/ReplayFile.h"

#include "../platform/TempFolder.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <utility>

namespace orchard::replay {
namespace {

using Kind = ReplayEvent::Kind;

// Takes replays through writeReplay, readReplay and readReplayFile, and checks that fields survive
// the round trip and that malformed text ends in a ReplayFileError naming file and line. The text
// the cases use is a version line, header lines, then events in frame order and an optional end
// line. BrokenReplay holds the malformed texts as a table, and LongLine is a stream that counts
// how much the reader pulls. Much of the rest concerns the line limit: the reader has to stop at
// it without taking in the rest of the line, and the writer has to split or spell its lines to
// stay within it.
TEST(ReplayFile, WhatIsWrittenReadsBackExactly) {
    Replay replay;
    // The largest value of 32 unsigned bits, which a signed number on the way would not hold.
    replay.header.seed = 4294967295u;
    replay.header.scene = "play";
    // The highest level the reader takes; the table of broken files has 85 refused.
    replay.header.level = 84;
    replay.header.coins = 1200;
    replay.header.sound = false;
    replay.header.progress = {{1, 3, false, 900}, {2, 0, false, 0}, {84, 1, true, 7}};
    // Frames may repeat, and events of one frame keep their order. The positions are compared for
    // equality, so they must be written with enough digits to give the same float. The typed text
    // holds a space, a percent sign, a two-byte character and a line feed, which would break up
    // the line if it were not escaped.
    replay.events = {
        {1, Kind::Down, 0.1f, 959.99994f, ""},
        {1, Kind::Move, 270.0f, 480.0f, ""},
        {2, Kind::Move, -3.25f, 1000.5f, ""},
        {9, Kind::Up, 123.456787f, 0.0f, ""},
        {9, Kind::Key, 0, 0, "back"},
        {10, Kind::Key, 0, 0, "backspace"},
        {12, Kind::Text, 0, 0, "a b%c\xc3\xa9\n"},
    };
    replay.endFrame = 40;
    std::stringstream text;
    writeReplay(text, replay);
    const Replay back = readReplay(text, "r.txt");
    EXPECT_EQ(back.header, replay.header);
    EXPECT_EQ(back.events, replay.events);
    EXPECT_EQ(back.endFrame, replay.endFrame);
    // The end frame counts here, not the last event at frame 12.
    EXPECT_EQ(back.lastFrame(), 40);
    EXPECT_NE(text.str().find("\n1 move 270 480\n"), std::string::npos) << "whole pixels stay whole: " << text.str();
}

TEST(ReplayFile, ACutOffRecordingEndsWithItsLastEventAndTheHeaderDefaultsHold) {
    // A "\r\n" line end, a comment and an empty line are all accepted. There is no end line, so
    // the last frame is that of the last event, 7.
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

// A malformed text with the words its error must contain. The words are searched for anywhere in
// the message, so a row can give as much of it as matters.
struct Broken {
    const char* text;
    /// Part of the message: the line, what is wrong.
    const char* says;
};

class BrokenReplay : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenReplay, IsRefusedNamingTheFileAndTheLine) {
    std::istringstream text(GetParam().text);
    try {
        // The result is dropped on purpose: the call has to throw, and reaching the next line is
        // the failure.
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
        Broken{"", "empty"}, Broken{"orchard-replay 1", "ends in the middle of line 1, before its"},
        Broken{"seed 3\n", "line 1: not a replay"}, Broken{"orchard-replay 2\n", "version 2"},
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
        Broken{"orchard-replay 1\n5 down 1 1\nseed 3\n", "header line after the events"},
        Broken{"orchard-replay 1\nseed 3\nseed 3\n", "line 3: a second \"seed\""},
        Broken{"orchard-replay 1\nscene play\nlevel 2\nlevel 3\n", "line 4: a second \"level\""},
        Broken{"orchard-replay 1\nfps 60\nsound on\nfps 60\n", "line 4: a second \"fps\""},
        // 24 hours of frames and one more.
        Broken{"orchard-replay 1\n5184001 end\n", "line 2: the frame"},
        Broken{"orchard-replay 1\n5 text caf\xc3\xa9\n", "line 2: a broken %XX escape, or a byte"},
        Broken{"orchard-replay 1\n5 text %\n", "escape"}));

TEST(ReplayFile, TheLastFrameMayBeTwentyFourHoursOfFrames) {
    // 24 hours of 3600 seconds at 60 frames are 5184000, the last frame allowed; the table above
    // refuses 5184001.
    std::istringstream text("orchard-replay 1\n5184000 end\n");
    EXPECT_EQ(readReplay(text, "r.txt").lastFrame(), 24L * 60 * 60 * kReplayFps);
}

TEST(ReplayFile, ThePlaySceneWithoutALevelIsLevelOne) {
    // The level is filled in for the play scene alone, so a caller must expect a header without
    // one.
    std::istringstream text("orchard-replay 1\nscene play\n");
    const Replay replay = readReplay(text, "r.txt");
    EXPECT_EQ(replay.header.level, 1);
    std::istringstream welcome("orchard-replay 1\nscene welcome\n");
    EXPECT_FALSE(readReplay(welcome, "r.txt").header.level) << "other scenes have no level";
}

/// A stream of `prefix`, `length` bytes of 'x' and a '\n', counting what the reader takes.
class LongLine : public std::streambuf {
public:
    LongLine(std::string prefix, std::size_t length) : prefix_(std::move(prefix)), left_(length) {}
    std::size_t taken() const { return taken_; }

protected:
    // Called when the reader has used up the current chunk. It hands out the prefix first, then
    // the 'x' bytes, then the line end, and after that reports the end of the stream. If bytes are
    // left it returns the next one without moving on, as a stream buffer may be asked twice for
    // the same byte.
    int_type underflow() override {
        if (gptr() != nullptr && gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (!prefix_.empty()) {
            // Emptying the prefix in the same step is what lets the next call go on to the 'x'
            // bytes.
            chunk_ = std::exchange(prefix_, {});
        } else if (left_ > 0) {
            // At most 512 bytes at a time, so a line of 16 MiB never lies in memory as a whole;
            // 1000 bytes would come as 512 and 488.
            chunk_.assign(std::min<std::size_t>(left_, 512), 'x');
            left_ -= chunk_.size();
        } else if (!ended_) {
            chunk_ = "\n";
            ended_ = true;
        } else {
            return traits_type::eof();
        }
        // Counts whole chunks as they are handed out, so the figure can run ahead of what the
        // reader has really consumed.
        taken_ += chunk_.size();
        // The get area points into chunk_, so chunk_ may change only once the area is used up,
        // which the check at the top of the method ensures.
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(chunk_.front());
    }

private:
    std::string prefix_;
    std::size_t left_;
    std::string chunk_;
    std::size_t taken_ = 0;
    bool ended_ = false;
};

TEST(ReplayFile, ALineOverTheLimitIsRefusedAtTheBytePastItNamingItsLine) {
    const std::string prefix = "orchard-replay 1\n# note\n1 text ";
    // "1 text " takes 7 bytes of the line. With the limit of 4096, a length of 4089 fills the line
    // exactly, 4090 is one byte too many, and 16 MiB shows that the reader does not go on to the
    // line's end.
    for (const std::size_t length : {kReplayMaxLineLength - 7, kReplayMaxLineLength - 6, std::size_t{1} << 24}) {
        LongLine stream(prefix, length);
        std::istream in(&stream);
        if (length + 7 <= kReplayMaxLineLength) {
            EXPECT_EQ(readReplay(in, "long.replay").events.at(0).text.size(), length) << "a line of exactly the limit";
            continue;
        }
        try {
            readReplay(in, "long.replay");
            ADD_FAILURE() << "a line of " << length + 7 << " bytes was read";
        } catch (const ReplayFileError& error) {
            EXPECT_NE(std::string(error.what()).find("long.replay, line 3: the line is longer than 4096 bytes"),
                      std::string::npos)
                << error.what();
        }
        // Read in chunks of 512: the one holding the byte past the limit is the last.
        EXPECT_LE(stream.taken(), prefix.size() + kReplayMaxLineLength + 512) << "the rest of the line was read";
    }
}

TEST(ReplayFile, AFileCutInItsLastLinePlaysUpToTheLineBeforeAndSaysSoOnce) {
    platform::test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "cut.replay";
    // Cut in the middle of "9 up 100 250": read whole, the cut line would be a different event.
    platform::test::writeFile(file, "orchard-replay 1\nscene play\n5 down 1 2\n9 up 100 2");
    // Has to exist before the read, whose message it collects. It stays in place for the second
    // read too, so a count that is still 1 there means that nothing was added.
    const platform::LogCapture log;
    const Replay replay = readReplayFile(file);
    ASSERT_EQ(replay.events.size(), 1u);
    EXPECT_EQ(replay.lastFrame(), 5);
    EXPECT_EQ(replay.cutOffLine, 4);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "the replay " + file.string() + " ends in the middle of line 4; it plays up to line 3");

    // A line cut before its first byte is no cut line, and a whole file says nothing.
    platform::test::writeFile(file, "orchard-replay 1\n5 down 1 2\n");
    const Replay whole = readReplayFile(file);
    EXPECT_FALSE(whole.cutOffLine);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(ReplayFile, EveryLineTheReaderTakesIsWrittenBackWithinTheLimitAndReadsTheSame) {
    // The longest lines of each kind that the reader takes, and those the writer
    // spells out longer than they were read (exponents, lower-case escapes).
    const std::string text = "1 text ";
    // Adds three bytes as long as they fit: 7 bytes and 1363 escapes make exactly 4096.
    std::string escapes = text;
    while (escapes.size() + 3 <= kReplayMaxLineLength) escapes += "%e9";
    std::string plain = text + std::string(kReplayMaxLineLength - text.size(), 'a');
    // The small numbers test the writer's spelling: 1e-45 becomes the smallest positive float, and
    // written out without an exponent such values would need many digits. The seed's leading zeros
    // and the negative zero must do no harm either.
    const std::string file = "orchard-replay 1\nseed 0000000007\nscene play\n" + escapes + "\n" + plain +
                             "\n2 down 1e-5 -9.99999e4\n2 move 0.000000000000000000000000000000000001 1e-45\n"
                             "3 up 99999.9921875 -0.0\n4 key backspace\n5184000 end\n";
    std::istringstream in(file);
    const Replay replay = readReplay(in, "r.txt");
    std::stringstream written;
    writeReplay(written, replay);
    for (std::string line; std::getline(written, line);)
        EXPECT_LE(line.size(), kReplayMaxLineLength) << line.substr(0, 60);
    // The loop above ended by failing at the end of the stream. Without clearing that state first,
    // seekg would fail and the reader would get nothing.
    written.clear();
    written.seekg(0);
    const Replay back = readReplay(written, "written.txt");
    EXPECT_EQ(back.header, replay.header);
    EXPECT_EQ(back.events, replay.events);
    EXPECT_EQ(back.endFrame, replay.endFrame);
}

TEST(ReplayFile, TypedTextTooLongForALineIsWrittenAsSeveralLinesThatTypeTheSame) {
    std::string accents;
    // 3000 characters of two bytes are 6000 bytes. Each byte takes three characters as an escape,
    // so the text needs 18000 and cannot fit in fewer than five lines.
    for (int i = 0; i < 3000; ++i) accents += "\xc3\xa9";
    // Not UTF-8: continuation bytes without end.
    const std::string bytes(5000, '\x80');
    for (const std::string& typed : {accents, bytes}) {
        Replay replay;
        replay.events = {{7, Kind::Text, 0, 0, typed}, {8, Kind::Key, 0, 0, "back"}};
        std::stringstream written;
        writeReplay(written, replay);
        for (std::string line; std::getline(written, line);) ASSERT_LE(line.size(), kReplayMaxLineLength);
        written.clear();
        written.seekg(0);
        const Replay back = readReplay(written, "r.txt");
        // Two events went in, so more than two coming back shows that the text was split.
        ASSERT_GT(back.events.size(), 2u);
        std::string joined;
        // Stops before the last event, which is the key. The pieces in front of it must all keep
        // frame 7, or the text would be typed at another time than it was recorded.
        for (std::size_t i = 0; i + 1 < back.events.size(); ++i) {
            EXPECT_EQ(back.events[i].frame, 7);
            EXPECT_EQ(back.events[i].kind, Kind::Text);
            joined += back.events[i].text;
        }
        EXPECT_EQ(joined, typed);
        EXPECT_EQ(back.events.back(), replay.events.back());
        // Each accent is two bytes, so a piece of odd size would have cut one in half. The other
        // text has no whole characters to keep together, and there the joined bytes are all that
        // counts.
        if (typed == accents) {
            for (std::size_t i = 0; i + 1 < back.events.size(); ++i)
                EXPECT_EQ(back.events[i].text.size() % 2, 0u) << "a character split between lines";
        }
    }
}

TEST(ReplayFile, ASparseTwoGigabyteLineIsRefusedWithoutReadingIt) {
    platform::test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "huge.replay";
    platform::test::writeFile(file, "orchard-replay 1\n");
    // The rest is a hole: 2 GiB of zero bytes that take no disk.
    ASSERT_EQ(::truncate(file.c_str(), off_t{2} << 30), 0);
    try {
        readReplayFile(file);
        FAIL() << "a 2 GiB line was read";
    } catch (const ReplayFileError& error) {
        // The same message as for the long line in a stream, here with a real file read by
        // readReplayFile.
        EXPECT_NE(std::string(error.what()).find("line 2: the line is longer than 4096 bytes"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace orchard::replay
