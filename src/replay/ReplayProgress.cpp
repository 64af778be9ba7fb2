/*
 * Counts the frames a replay has run and keeps rewriting one terminal line with the game time
 * reached, at most once per write interval. The destructor finishes that line if one was begun.
 */
#include "replay/ReplayProgress.h"

#include "replay/ReplayFile.h"

#include <algorithm>
#include <cstdio>

namespace orchard::replay {
namespace {

constexpr auto kWriteEvery = std::chrono::milliseconds(250);

/// Game time of `frames` as H:MM:SS.
std::string gameTime(long frames) {
    // Part seconds are dropped: 5430 frames are 90 s, shown as 0:01:30.
    const long seconds = frames / kReplayFps;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace

ReplayProgress::ReplayProgress(std::ostream& terminal, bool shown, long lastFrame)
    : terminal_(terminal),
      shown_(shown && lastFrame > kQuietReplayFrames),
      lastFrame_(lastFrame),
      nextWrite_(std::chrono::steady_clock::now()) {}

ReplayProgress::~ReplayProgress() {
    if (!written_) return;
    // The frames spent settling are capped away, so the closing line shows a percentage; a replay
    // stopped early shows how far it got.
    terminal_ << '\r' << text(std::min(frame_, lastFrame_), lastFrame_) << "\x1b[K\n" << std::flush;
}

void ReplayProgress::frameRun() {
    // Counted even when nothing is shown or due.
    ++frame_;
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now < nextWrite_) return;
    nextWrite_ = now + kWriteEvery;
    // Back to the line's start and the rest of the old line cleared: one line, rewritten.
    terminal_ << '\r' << text(frame_, lastFrame_) << "\x1b[K" << std::flush;
    written_ = true;
}

std::string ReplayProgress::text(long frame, long lastFrame) {
    if (frame <= lastFrame) {
        // Rounded down: frame 50 of 95 gives 5000 / 95 = 52.
        const long percent = lastFrame > 0 ? frame * 100 / lastFrame : 100;
        return "replay: " + gameTime(frame) + " of " + gameTime(lastFrame) + " game time (" + std::to_string(percent) +
               " %)";
    }
    return "replay: " + gameTime(lastFrame) + " of " + gameTime(lastFrame) +
           " game time, waiting for the game to settle";
}

}  // namespace orchard::replay
