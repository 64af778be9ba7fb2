#pragma once
// The quick way through a level list file: one pass over a stream laid out as
// our writer (and the runtime's formatter, record for record) lays it out,
// building the records as it goes, with no object graph in between.

#include <optional>
#include <string_view>

#include "game/levels/LevelRecord.h"

namespace orchard::game {

/// Reads `bytes` when they are exactly in the written layout (see
/// encodeLevelList: the same record kinds, ids, order and class descriptions;
/// any list class name, library name, `_version`, `_items` length and null runs
/// after the records). Returns nothing at the first byte that departs from it,
/// damaged or merely unusual, and leaves the stream to the general reader, which
/// then reads it or names the fault. Whatever it returns, the general reader
/// returns too: the same values, every record and every Fruits array its own
/// object. (Their memory is allocated in one block for the records and one for
/// the arrays, each freed with the last pointer into it.) Never throws on
/// account of the input; what it allocates is bounded by the input's length.
std::optional<LevelList> readWrittenLayout(std::string_view bytes);

}  // namespace orchard::game
