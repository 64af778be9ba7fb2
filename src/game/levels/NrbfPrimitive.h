#pragma once
// Primitive values of the serialization stream: which type codes exist, how
// many bytes each takes, and reading one.

#include <cstddef>
#include <cstdint>

#include "game/levels/ByteReader.h"
#include "game/levels/NrbfGraph.h"

namespace orchard::game::nrbf {

/// Checks a primitive type code read from the stream: one that a value can have
/// (not Null, not String, not an unassigned code).
/// @throws NrbfError naming the code and `offset`.
PrimitiveType toValuePrimitiveType(std::uint8_t code, std::size_t offset);

/// Fewest bytes a value of `type` takes (Char and Decimal vary in length), so
/// that an element count can be checked against the bytes left before reading.
std::size_t minimumWidth(PrimitiveType type);

/// Reads one value of `type` written without a record header.
PrimitiveValue readPrimitive(ByteReader& in, PrimitiveType type);

}  // namespace orchard::game::nrbf
