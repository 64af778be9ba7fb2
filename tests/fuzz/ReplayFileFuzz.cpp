// The replay reader on arbitrary file content: it reads the replay or throws
// ReplayFileError; what it reads, written back, keeps every line within the
// reader's bound and reads back the same.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "replay/ReplayFile.h"

using orchard::replay::Replay;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orchard::platform::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Replay replay;
    try {
        replay = orchard::replay::readReplay(in, "fuzz.replay");
    } catch (const orchard::replay::ReplayFileError&) {
        return 0;
    }
    std::stringstream written;
    orchard::replay::writeReplay(written, replay);
    for (std::string line; std::getline(written, line);) {
        if (line.size() > orchard::replay::kReplayMaxLineLength) std::abort();
    }
    written.clear();
    written.seekg(0);
    const Replay back = orchard::replay::readReplay(written, "written.replay");
    if (back.header != replay.header || back.events != replay.events || back.endFrame != replay.endFrame ||
        back.cutOffLine)
        std::abort();
    return 0;
}
