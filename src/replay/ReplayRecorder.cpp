/*
 * Turns input fed to the engine into lines of a replay file. The constructor writes the header and
 * registers a listener, which hands each fed input to write() until the destructor takes it off
 * and adds the end line. Frame numbers come from the input's count of latched frames, taken
 * relative to its value at construction.
 */
#include "replay/ReplayRecorder.h"

#include "engine/Engine.h"
#include "platform/Log.h"
#include "replay/ReplayPlayback.h"

namespace orchard::replay {

ReplayRecorder::ReplayRecorder(engine::Engine& engine, const std::filesystem::path& file, const ReplayHeader& header)
    : engine_(engine),
      file_(file),
      out_(file, std::ios::binary | std::ios::trunc),
      firstFrame_(engine.input().latchedFrames() + 1) {
    out_ << headerText(header) << std::flush;
    if (!out_) throw ReplayFileError("cannot write the replay " + file.string());
    // Registered last: a constructor that throws runs no destructor, so an earlier listener would
    // keep a dangling this.
    engine_.input().setFeedListener([this](const engine::FedInput& fed) { write(fed); });
}

ReplayRecorder::~ReplayRecorder() {
    engine_.input().setFeedListener({});
    out_ << endLine(framesRun()) << std::flush;
    if (!out_)
        platform::logWarning("replay: cannot finish " + file_.string());
    else
        platform::logLine("replay written to " + file_.string());
}

// With 10 frames latched at construction firstFrame_ is 11, so this gives 0 until the 11th is
// latched, then 1.
long ReplayRecorder::framesRun() const { return engine_.input().latchedFrames() - firstFrame_ + 1; }

void ReplayRecorder::write(const engine::FedInput& fed) {
    using Kind = engine::FedInput::Kind;
    if (fed.kind == Kind::Text && fed.text.empty()) return;
    ReplayEvent event;
    // Input fed now belongs to the frame still to come, hence one more than the frames run.
    event.frame = framesRun() + 1;
    switch (fed.kind) {
    case Kind::PointerDown:
        event.kind = ReplayEvent::Kind::Down;
        break;
    case Kind::PointerMove:
        event.kind = ReplayEvent::Kind::Move;
        break;
    case Kind::PointerUp:
        event.kind = ReplayEvent::Kind::Up;
        break;
    case Kind::Back:
        event.kind = ReplayEvent::Kind::Key;
        event.text = "back";
        break;
    case Kind::Text:
        // Input fields take a backspace as "\b" in the typed text.
        event.kind = fed.text == "\b" ? ReplayEvent::Kind::Key : ReplayEvent::Kind::Text;
        event.text = fed.text == "\b" ? "backspace" : fed.text;
        break;
    }
    if (event.kind == ReplayEvent::Kind::Down || event.kind == ReplayEvent::Kind::Move ||
        event.kind == ReplayEvent::Kind::Up) {
        const ViewPoint view = toView(engine_.camera(), fed.position);
        event.x = view.x;
        event.y = view.y;
    }
    out_ << eventLine(event) << std::flush;
}

}  // namespace orchard::replay
