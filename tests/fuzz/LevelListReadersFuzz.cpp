// The two level list readers against each other on arbitrary bytes: the quick
// pass over the written layout and the general reader through the object graph.
// Where the quick pass reads a stream, the general reader reads the same list;
// where the general reader refuses, the quick pass refuses too; and whatever the
// general reader reads, written back in our layout, the quick pass reads as the
// same list.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "game/levels/LevelListCodec.h"
#include "game/levels/LevelListDirectReader.h"
#include "game/levels/NrbfError.h"
#include "SameLevelLists.h"

using orchard::game::LevelList;

namespace {

std::optional<LevelList> readThroughTheGraph(std::string_view bytes) {
    try {
        return orchard::game::decodeLevelListGraph(bytes);
    } catch (const orchard::game::nrbf::NrbfError&) {
        return std::nullopt;
    }
}

bool everyRecordPresent(const LevelList& records) {
    for (const auto& record : records) {
        if (!record || !record->fruitKinds) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<LevelList> quick = orchard::game::readWrittenLayout(bytes);
    const std::optional<LevelList> general = readThroughTheGraph(bytes);
    if (quick && !(general && orchard::fuzz::sameList(*quick, *general))) std::abort();
    if (!general || !everyRecordPresent(*general)) return 0;

    const std::string written = orchard::game::encodeLevelList(*general);
    const std::optional<LevelList> again = orchard::game::readWrittenLayout(written);
    if (!again || !orchard::fuzz::sameList(*again, *general)) std::abort();
    return 0;
}
