/*
 * Reads and writes the line format of a recorded game. Reading takes one bounded line, splits it
 * into words and hands them to the version, header or event step of a parser, which fills a single
 * Replay and throws at the first breach of the format. Writing builds the same lines from the
 * structs, with positions and typed text encoded so that they survive the trip back. The order is
 * fixed: version line, header lines, events by frame, then the end line.
 */
#include "replay/ReplayFile.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <streambuf>
#include <utility>

#include "game/levels/DefaultLevels.h"
#include "launch/SceneNames.h"
#include "platform/CharConv.h"
#include "platform/Log.h"

namespace orchard::replay {

namespace {

constexpr const char* kMagic = "orchard-replay";
constexpr int kVersion = 1;
/// Bounds on what a file may ask for, so that a damaged one is refused
/// instead of running for ever or filling memory.
constexpr std::size_t kMaxEvents = 10'000'000;
// The bound is on the absolute value and far wider than the view, so positions left of or above
// it, and those of a drag that leaves it, still read.
constexpr float kMaxCoordinate = 100000.0f;

// Splits at runs of white space, so indentation does not count and a blank line gives no words.
// Typed text has to be one word, which is why escapeText() writes a space as %20.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

// The keys that may stand once in a file. "progress" is left out because it repeats, one line a
// level, and has its own check. A new key that may stand once belongs here as well as in header(),
// or a second line would silently replace the first.
bool isHeaderKey(const std::string& key) {
    return key == "seed" || key == "scene" || key == "level" || key == "coins" || key == "sound" || key == "fps";
}

// The number has to use up the whole word: "12px" stops at the 'p' and is refused. NaN needs the
// isfinite test, because a comparison with the bound would let it pass.
std::optional<float> coordinate(const std::string& text) {
    float value = 0.0f;
    const auto [end, error] = platform::decimalFromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::fabs(value) > kMaxCoordinate)
        return std::nullopt;
    return value;
}

/// The shortest plain decimal text (no exponent) that reads back as exactly `value`.
std::string number(float value) {
    // Enough for the largest float: 39 digits, a sign, the point and 12 decimals make 53
    // characters.
    std::array<char, 64> buffer{};
    // Tries ever more decimals until the text reads back as the same float. For 480.5 the text
    // without decimals reads back as a whole number and fails, then "480.5" matches and is kept.
    for (int decimals = 0; decimals <= 12; ++decimals) {
        const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, static_cast<double>(value));
        float back = 0.0f;
        platform::decimalFromChars(buffer.data(), buffer.data() + length, back);
        if (back == value) return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
    // Only values far below a pixel get here; nine significant digits read back exactly.
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.9g", static_cast<double>(value));
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

/// Typed text with every byte that is not printable ASCII, and '%', as %XX.
std::string escapeText(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Without the cast a byte above 0x7f could be negative, and the shift below would index
        // outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        // A space is escaped since it would split the word, and '%' since the reader would take it
        // for the start of an escape: "5% a" becomes "5%25%20a".
        if (byte > 0x20 && byte < 0x7f && c != '%') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

/// Typed text as lines "FRAME text TEXT", `start` being "FRAME text ": one
/// when it fits in a line, else several of whole characters, which type the same.
std::string textLines(const std::string& start, const std::string& text) {
    // What is left for the escaped text: with "12 text " (8 bytes) it is 4096 - 8 = 4088.
    const std::size_t room = kReplayMaxLineLength - start.size();
    std::string lines;
    std::string piece;
    for (std::size_t i = 0; i < text.size();) {
        // A UTF-8 character is its lead byte and up to three continuation bytes.
        std::size_t end = i + 1;
        while (end < text.size() && end - i < 4 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        // Measured after escaping, where a character of four bytes takes 12. Splitting between
        // characters keeps each text event valid by itself, as the events are fed one by one.
        const std::string character = escapeText(text.substr(i, end - i));
        // Closes the line before the character that would overflow it; the exchange leaves the
        // piece empty for the next line. The empty test keeps a line without text from being
        // written.
        if (!piece.empty() && piece.size() + character.size() > room) lines += start + std::exchange(piece, {}) + "\n";
        piece += character;
        i = end;
    }
    return lines + start + piece + "\n";
}

// The reverse of escapeText(), which also takes lower-case hex digits. Any byte value may come out
// of an escape; whether the result is valid UTF-8 is not checked.
std::optional<std::string> unescapeText(const std::string& text) {
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Other bytes are written as %XX, three times their size: taken raw,
        // a line could be written back longer than a line may be.
        if (byte <= 0x20 || byte >= 0x7f) return std::nullopt;
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: in "a%4" the '%' is at 1 and 1 + 2 reaches the
        // size 3, so it is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hex(text[i + 1]);
        const int low = hex(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // "%C3" gives 12 * 16 + 3 = 195, the byte 0xC3.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

/// How a line read with a bound ended.
enum class LineEnd { Whole, CutOff, TooLong, NoMore };

/// Reads one line into `line` (without its '\n'), taking at most
/// kReplayMaxLineLength bytes and the one after them: a longer line is
/// refused there, the rest of it never read.
LineEnd boundedLine(std::streambuf& in, std::string& line) {
    line.clear();
    using Traits = std::streambuf::traits_type;
    for (;;) {
        const Traits::int_type next = in.sbumpc();
        // End of input right after a '\n' is a clean end; after other bytes it means the last line
        // lacks its '\n'.
        if (Traits::eq_int_type(next, Traits::eof())) return line.empty() ? LineEnd::NoMore : LineEnd::CutOff;
        const char c = Traits::to_char_type(next);
        if (c == '\n') return LineEnd::Whole;
        // Tested after the '\n', so a line of exactly 4096 bytes passes and the byte after it is
        // what refuses a longer one. A '\r' counts towards the limit.
        if (line.size() == kReplayMaxLineLength) return LineEnd::TooLong;
        line += c;
    }
}

// Good for one file: parse() moves the replay out, and the line count and the sets of seen keys
// are not reset. readReplay() makes a new one for each call.
class Parser {
public:
    explicit Parser(std::string name) : name_(std::move(name)) {}

    Replay parse(std::istream& in) {
        std::streambuf* buffer = in.rdbuf();
        // A stream that already failed is reported as unreadable here; otherwise it could pass for
        // an empty replay.
        if (buffer == nullptr || !in) throw ReplayFileError("cannot read the replay " + name_);
        std::string line;
        for (LineEnd end; (end = boundedLine(*buffer, line)) != LineEnd::NoMore;) {
            ++lineNumber_;
            if (end == LineEnd::TooLong)
                fail("the line is longer than " + std::to_string(kReplayMaxLineLength) + " bytes");
            // The line is dropped even if it would parse, since "12 move 27 48" may be the start
            // of "12 move 27 480.5".
            if (end == LineEnd::CutOff) {
                // The recorder writes whole lines: this one was cut off by a crash or a short copy.
                replay_.cutOffLine = lineNumber_;
                break;
            }
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::vector<std::string> parts = words(line);
            // Blank lines and comments may stand anywhere, even before the version line, and are
            // counted, so that messages give the line an editor shows.
            if (parts.empty() || parts.front().starts_with("#")) continue;
            if (!versionSeen_) {
                version(parts);
            } else if (std::isdigit(static_cast<unsigned char>(parts.front().front())) != 0) {
                event(parts);
            } else {
                header(parts);
            }
        }
        if (!versionSeen_ && replay_.cutOffLine)
            throw ReplayFileError("the replay " + name_ + " ends in the middle of line " +
                                  std::to_string(*replay_.cutOffLine) + ", before its \"orchard-replay 1\" line");
        if (!versionSeen_)
            throw ReplayFileError("the replay " + name_ + " is empty: it has no \"orchard-replay 1\" line");
        // Checked only now because the scene and level lines may come in either order. The default
        // scene is "loading", so a level line without a scene line is refused too.
        if (replay_.header.scene != "play" && replay_.header.level)
            throw ReplayFileError("the replay " + name_ + " has a level but starts in the scene " +
                                  replay_.header.scene + ", not play");
        // As on the command line, the play scene without a level is level 1.
        if (replay_.header.scene == "play" && !replay_.header.level) replay_.header.level = 1;
        return std::move(replay_);
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw ReplayFileError("the replay " + name_ + ", line " + std::to_string(lineNumber_) + ": " + what);
    }

    // Both bounds are included. The type chosen by the caller has to hold them: the seed uses an
    // unsigned 32-bit number to reach 4294967295.
    template <typename Number>
    Number numberIn(const std::string& text, Number low, Number high, const std::string& what) const {
        const std::optional<Number> value = platform::parseWholeNumber<Number>(text);
        if (!value || *value < low || *value > high)
            fail(what + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ": " +
                 text);
        return *value;
    }

    // The count includes the key or frame number itself. It has to run before the later words are
    // indexed, as a short line would otherwise be read past its end.
    void expectCount(const std::vector<std::string>& parts, std::size_t count, const std::string& form) const {
        if (parts.size() != count) fail("expected \"" + form + "\"");
    }

    void version(const std::vector<std::string>& parts) {
        if (parts.front() != kMagic) fail("not a replay: the first line must be \"orchard-replay 1\"");
        expectCount(parts, 2, "orchard-replay 1");
        // Compared as text, so "01" is refused as well as another version.
        if (parts[1] != std::to_string(kVersion))
            fail("format version " + parts[1] + " is not known here (this game reads version " +
                 std::to_string(kVersion) + ")");
        versionSeen_ = true;
    }

    void header(const std::vector<std::string>& parts) {
        // The end frame is tested too, because a file may have an end line without a single event
        // before it.
        if (!replay_.events.empty() || replay_.endFrame) fail("header line after the events: " + parts.front());
        ReplayHeader& header = replay_.header;
        const std::string& key = parts.front();
        // Only known single keys are recorded, so an unknown key given twice still gets the
        // "unknown line" message.
        if (isHeaderKey(key) && !headerKeys_.insert(key).second)
            fail("a second \"" + key + "\" line: each header line is given once");
        if (key == "seed") {
            expectCount(parts, 2, "seed N");
            header.seed = numberIn<std::uint32_t>(parts[1], 0, UINT32_MAX, "the seed");
        } else if (key == "scene") {
            expectCount(parts, 2, "scene NAME");
            if (!launch::isSceneName(parts[1])) fail("a scene name, not a path, is expected: " + parts[1]);
            header.scene = parts[1];
        } else if (key == "level") {
            expectCount(parts, 2, "level N");
            header.level = numberIn<int>(parts[1], 1, game::kLevelCount, "the level");
        } else if (key == "coins") {
            expectCount(parts, 2, "coins N");
            header.coins = numberIn<int>(parts[1], 0, INT32_MAX, "the coins");
        } else if (key == "sound") {
            expectCount(parts, 2, "sound on|off");
            if (parts[1] != "on" && parts[1] != "off") fail("sound is on or off: " + parts[1]);
            header.sound = parts[1] == "on";
        } else if (key == "fps") {
            expectCount(parts, 2, "fps 60");
            // Nothing is stored: the line only confirms how long a frame lasts, and a file may
            // leave it out.
            if (parts[1] != std::to_string(kReplayFps))
                fail("games are recorded at " + std::to_string(kReplayFps) + " frames a second: " + parts[1]);
        } else if (key == "progress") {
            expectCount(parts, 5, "progress LEVEL STARS locked|open BEST");
            LevelProgress progress;
            progress.level = numberIn<int>(parts[1], 1, game::kLevelCount, "the level");
            progress.stars = numberIn<int>(parts[2], 0, 3, "the stars");
            if (parts[3] != "locked" && parts[3] != "open") fail("a level is locked or open: " + parts[3]);
            progress.locked = parts[3] == "locked";
            progress.best = numberIn<int>(parts[4], 0, INT32_MAX, "the best score");
            // "progress 4 2 open 1200" sets level 4 to two stars, unlocked, best 1200; a second
            // line for level 4 fails here.
            if (!progressLevels_.insert(progress.level).second)
                fail("level " + parts[1] + " has a progress line already");
            header.progress.push_back(progress);
        } else {
            fail("unknown line \"" + key + "\"");
        }
    }

    void event(const std::vector<std::string>& parts) {
        if (replay_.endFrame) fail("event after the end line");
        if (replay_.events.size() >= kMaxEvents) fail("more than " + std::to_string(kMaxEvents) + " events");
        ReplayEvent event;
        event.frame = numberIn<long>(parts[0], 1, kReplayMaxFrame, "the frame");
        const long previous = replay_.events.empty() ? 1 : replay_.events.back().frame;
        // Equal frames are fine and keep their file order. A falling frame must not pass: playback
        // steps through the events with one cursor, which would wait at the late event and never
        // feed those after it.
        if (event.frame < previous) fail("frame " + parts[0] + " comes after frame " + std::to_string(previous));
        if (parts.size() < 2) fail("expected an event after the frame number");
        const std::string& kind = parts[1];
        if (kind == "down" || kind == "move" || kind == "up") {
            expectCount(parts, 4, "FRAME " + kind + " X Y");
            const std::optional<float> x = coordinate(parts[2]);
            const std::optional<float> y = coordinate(parts[3]);
            if (!x || !y) fail("a position is two decimal numbers of view pixels: " + parts[2] + " " + parts[3]);
            event.kind = kind == "down"   ? ReplayEvent::Kind::Down
                         : kind == "move" ? ReplayEvent::Kind::Move
                                          : ReplayEvent::Kind::Up;
            event.x = *x;
            event.y = *y;
        } else if (kind == "key") {
            expectCount(parts, 3, "FRAME key back|backspace");
            if (parts[2] != "back" && parts[2] != "backspace") fail("unknown key " + parts[2]);
            event.kind = ReplayEvent::Kind::Key;
            event.text = parts[2];
        } else if (kind == "text") {
            expectCount(parts, 3, "FRAME text TEXT");
            const std::optional<std::string> text = unescapeText(parts[2]);
            if (!text) fail("a broken %XX escape, or a byte that is not printable ASCII, in the text " + parts[2]);
            event.kind = ReplayEvent::Kind::Text;
            event.text = *text;
        } else if (kind == "end") {
            expectCount(parts, 2, "FRAME end");
            // The end is kept apart from the events. Its frame has passed the same order check, so
            // it cannot lie before the last event.
            replay_.endFrame = event.frame;
            return;
        } else {
            fail("unknown event \"" + kind + "\"");
        }
        replay_.events.push_back(std::move(event));
    }

    std::string name_;
    // Raised before a line is handled, so fail() names the line being read, counted from 1.
    int lineNumber_ = 0;
    bool versionSeen_ = false;
    std::set<int> progressLevels_;
    std::set<std::string> headerKeys_;
    Replay replay_;
};

}  // namespace

// The example in the header gives 95; without its end line it would give 20, the frame of the key.
// A replay with neither gives 0, and playback then goes straight to settling.
long Replay::lastFrame() const {
    if (endFrame) return *endFrame;
    return events.empty() ? 0 : events.back().frame;
}

Replay readReplay(std::istream& in, const std::string& name) { return Parser(name).parse(in); }

Replay readReplayFile(const std::filesystem::path& file) {
    // Binary keeps the bytes as they are on each platform; the parser drops a '\r' itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ReplayFileError("cannot open the replay " + file.string());
    Replay replay = readReplay(in, file.string());
    // A cut-off file is still played, with a warning. readReplay() only sets cutOffLine, so a
    // caller with its own stream has to report it.
    if (replay.cutOffLine) platform::logWarning(cutOffNotice(replay, file.string()));
    return replay;
}

// The version line must come first for the parser; the other lines could stand in any order. The
// level is left out when unset, as the reader refuses one outside the play scene.
std::string headerText(const ReplayHeader& header) {
    std::string text = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
    text += "fps " + std::to_string(kReplayFps) + "\n";
    text += "seed " + std::to_string(header.seed) + "\n";
    text += "scene " + header.scene + "\n";
    if (header.level) text += "level " + std::to_string(*header.level) + "\n";
    text += "coins " + std::to_string(header.coins) + "\n";
    text += std::string("sound ") + (header.sound ? "on" : "off") + "\n";
    for (const LevelProgress& progress : header.progress) {
        text += "progress " + std::to_string(progress.level) + " " + std::to_string(progress.stars) + " " +
                (progress.locked ? "locked" : "open") + " " + std::to_string(progress.best) + "\n";
    }
    return text;
}

std::string eventLine(const ReplayEvent& event) {
    std::string line = std::to_string(event.frame);
    switch (event.kind) {
    case ReplayEvent::Kind::Down:
        line += " down ";
        break;
    case ReplayEvent::Kind::Move:
        line += " move ";
        break;
    case ReplayEvent::Kind::Up:
        line += " up ";
        break;
    case ReplayEvent::Kind::Key:
        return line + " key " + event.text + "\n";
    case ReplayEvent::Kind::Text:
        // Long text may become several lines, which read back as several events of the same frame.
        return textLines(line + " text ", event.text);
    }
    return line + number(event.x) + " " + number(event.y) + "\n";
}

std::string endLine(long frame) { return std::to_string(frame) + " end\n"; }

// Events are written in the order given, so they must already be sorted by frame to read back.
// cutOffLine is not written: a shortened replay comes out as whole lines without an end line.
void writeReplay(std::ostream& out, const Replay& replay) {
    out << headerText(replay.header);
    for (const ReplayEvent& event : replay.events) out << eventLine(event);
    if (replay.endFrame) out << endLine(*replay.endFrame);
}

std::string cutOffNotice(const Replay& replay, const std::string& name) {
    if (!replay.cutOffLine) return {};
    return "the replay " + name + " ends in the middle of line " + std::to_string(*replay.cutOffLine) +
           "; it plays up to line " + std::to_string(*replay.cutOffLine - 1);
}

}  // namespace orchard::replay
