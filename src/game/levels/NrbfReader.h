#pragma once
// Reading a serialization stream into its object graph.

#include <string_view>

#include "game/levels/NrbfGraph.h"

namespace orchard::game::nrbf {

/// Parses one whole stream: header, records in any order the format allows
/// (forward and backward references, inline objects, null runs of every kind),
/// message end, and nothing after it.
/// Time and memory are linear in the input size: every length and count is
/// checked against the bytes left before use, and nesting is limited.
/// @throws NrbfError naming what is wrong and at which byte.
Graph readGraph(std::string_view bytes);

}  // namespace orchard::game::nrbf
