// The level list reader on arbitrary bytes: it returns a list or throws one of
// its two errors, and where its direct pass takes a stream, the object graph
// reads the very same records from it.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "game/levels/LevelListCodec.h"
#include "game/levels/LevelListDirectReader.h"
#include "game/levels/NrbfError.h"
#include "SameLevelLists.h"

namespace {

using orchard::game::LevelList;

void checkAgainstGraph(std::string_view bytes, const LevelList& direct) {
    if (!orchard::fuzz::sameList(orchard::game::decodeLevelListGraph(bytes), direct)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<LevelList> direct = orchard::game::readWrittenLayout(bytes)) {
        checkAgainstGraph(bytes, *direct);
        return 0;
    }
    try {
        for (const auto& record : orchard::game::decodeLevelList(bytes)) {
            if (!record || !record->fruitKinds) std::abort();
        }
    } catch (const orchard::game::nrbf::NrbfError&) {}
    return 0;
}
