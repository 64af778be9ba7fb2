#pragma once
// A recorded game as text (docs/replay.md): header lines that fix how the game
// starts (seed, scene, level, stored coins, sound and level progress), then
// one input event a line, each starting with the frame that sees it:
//
//     orchard-replay 1
//     seed 7
//     scene play
//     level 3
//     12 down 270 480.5
//     13 move 300 480.5
//     14 up 300 480.5
//     20 key back
//     95 end
//
// Positions are pixels of the 540 x 960 view, x from the left, y from the top.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace orchard::replay {

/// A replay file that cannot be read or breaks the format; the message names
/// the file, the line and what is wrong.
class ReplayFileError : public std::runtime_error {
public:
    explicit ReplayFileError(const std::string& message) : std::runtime_error(message) {}
};

/// The size of the view that replay positions are given in.
inline constexpr float kReplayViewWidth = 540.0f;
inline constexpr float kReplayViewHeight = 960.0f;
/// Frames a second of every recorded game: each frame is 1/kReplayFps s of game time.
inline constexpr int kReplayFps = 60;
/// The longest line a replay may hold, without its '\n'; every line the
/// reader takes is written back within it.
inline constexpr std::size_t kReplayMaxLineLength = 4096;
/// The last frame a replay may name: 24 hours of game time.
inline constexpr long kReplayMaxFrame = 24L * 60 * 60 * kReplayFps;

/// The player's standing in one level, where it differs from the default table.
struct LevelProgress {
    int level = 1;
    int stars = 0;
    bool locked = false;
    int best = 0;
    friend bool operator==(const LevelProgress&, const LevelProgress&) = default;
};

/// How the recorded game starts.
struct ReplayHeader {
    std::uint32_t seed = 1;
    /// The first scene; "play" with `level`.
    std::string scene = "loading";
    /// Set when the game started straight in a level (`orchard --level N`).
    std::optional<int> level;
    /// The stored coin balance and sound switch at the start.
    int coins = 0;
    bool sound = true;
    std::vector<LevelProgress> progress;
    friend bool operator==(const ReplayHeader&, const ReplayHeader&) = default;
};

struct ReplayEvent {
    enum class Kind { Down, Move, Up, Key, Text };
    /// The frame that sees the event, from 1.
    long frame = 1;
    Kind kind = Kind::Move;
    /// Pointer events: view pixels, x from the left, y from the top.
    float x = 0.0f;
    float y = 0.0f;
    /// Key: "back" or "backspace". Text: the typed UTF-8 text.
    std::string text;
    friend bool operator==(const ReplayEvent&, const ReplayEvent&) = default;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayEvent> events;
    /// The last frame the recorded game ran; none when the recording was cut
    /// off (the replay then ends with its last event).
    std::optional<long> endFrame;
    /// Set when the file ends in the middle of this line, which was left
    /// out: the replay plays up to the line before it.
    std::optional<int> cutOffLine;
    /// The last frame with anything to replay: `endFrame`, else the last event's.
    long lastFrame() const;
};

/// Reads a replay; a last line without its '\n' is left out (see
/// Replay::cutOffLine). @throws ReplayFileError naming `name` and the line.
Replay readReplay(std::istream& in, const std::string& name);
/// Reads the replay file `file`. @throws ReplayFileError.
Replay readReplayFile(const std::filesystem::path& file);

/// The header's lines, each ending in '\n'.
std::string headerText(const ReplayHeader& header);
/// One event's line, ending in '\n'; positions written so that they read back
/// exactly. Typed text too long for one line is written as several text lines
/// of the same frame, split between characters, each within kReplayMaxLineLength.
std::string eventLine(const ReplayEvent& event);
/// The closing line: the last frame the game ran.
std::string endLine(long frame);
/// The whole replay as text.
void writeReplay(std::ostream& out, const Replay& replay);
/// The one line that tells the player a replay was cut off (empty when it
/// was not): which line of `name` it plays up to.
std::string cutOffNotice(const Replay& replay, const std::string& name);

}  // namespace orchard::replay
