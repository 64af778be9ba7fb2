// The level list reader on arbitrary bytes: it returns a list or throws one of
// its two errors, and where its direct pass takes a stream, the object graph
// reads the very same records from it.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "game/levels/MapListCodec.h"
#include "game/levels/MapListDirectReader.h"
#include "game/levels/NrbfError.h"

namespace {

using orchard::game::Map;
using orchard::game::MapList;

bool sameRecord(const Map& a, const Map& b) {
    // LimitTime bit for bit: a NaN must read back as the same NaN.
    return a.Level == b.Level && a.TargetScore == b.TargetScore &&
           std::memcmp(&a.LimitTime, &b.LimitTime, sizeof a.LimitTime) == 0 && *a.Fruits == *b.Fruits &&
           a.Freeze == b.Freeze && a.Power1 == b.Power1 && a.Power2 == b.Power2 && a.Power3 == b.Power3 &&
           a.Stars == b.Stars && a.Locked == b.Locked && a.HightScore == b.HightScore;
}

void checkAgainstGraph(std::string_view bytes, const MapList& direct) {
    const MapList graph = orchard::game::decodeMapListGraph(bytes);
    if (graph.size() != direct.size()) std::abort();
    for (std::size_t i = 0; i < graph.size(); ++i) {
        if (!sameRecord(*graph[i], *direct[i])) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<MapList> direct = orchard::game::readWrittenLayout(bytes)) {
        checkAgainstGraph(bytes, *direct);
        return 0;
    }
    try {
        for (const auto& map : orchard::game::decodeMapList(bytes)) {
            if (!map || !map->Fruits) std::abort();
        }
    } catch (const orchard::game::nrbf::NrbfError&) {}
    return 0;
}
