#pragma once
// The level list file's content: a list of level records as one serialization
// stream, in the object graph that the runtime's binary formatter writes for a
// generic list of `Map` (see docs/level-file.md).

#include <string>
#include <string_view>

#include "game/levels/LevelRecord.h"

namespace orchard::game {

/// Encodes `records` as a whole stream. Writes, in this order: header, the game
/// library, the list (`_items`, `_size`, `_version`), the `Map` array (its length
/// the capacity a list reaches by appending, slots past the end written as a run
/// of nulls), every record, every record's own `Fruits` array, message end.
/// @throws std::invalid_argument when a record or its `Fruits` is null.
std::string encodeLevelList(const LevelList& records);

/// Decodes a whole stream whose root is a list of level records, returning its
/// first `_size` records in list order. Files in the layout encodeLevelList
/// writes take a direct pass (readWrittenLayout); every other stream, and every
/// damaged one, goes through the object graph as decodeLevelListGraph. One
/// object of the stream becomes one C++ object: records or `Fruits` arrays that
/// the stream shares stay shared.
/// Lenient about the list's class name and the library names; strict about
/// member names, their order and their types.
/// @throws nrbf::NrbfError for a damaged or cut-short stream,
///         nrbf::LevelListTypeError when its root is not a list of level records.
LevelList decodeLevelList(std::string_view bytes);

/// decodeLevelList with no direct pass: every stream through the object graph.
/// Same results and errors; kept callable so that the two ways can be compared.
LevelList decodeLevelListGraph(std::string_view bytes);

}  // namespace orchard::game
