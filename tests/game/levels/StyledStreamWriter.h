#pragma once
// A second writer of level list streams, for tests only: it writes the same
// graph in the other ways the stream format allows, so that the reader is
// shown to accept every legal form, not just our writer's.

#include <cstdint>
#include <string>

#include "game/levels/LevelRecord.h"

namespace orchard::game::testing {

/// How a run of empty `_items` slots is written.
enum class NullStyle {
    Shortest,      ///< ObjectNull for one, ObjectNullMultiple256 up to 255, else ObjectNullMultiple
    EachOnItsOwn,  ///< one ObjectNull per slot
    Int32Counts,   ///< ObjectNullMultiple even for short runs
};

struct StreamStyle {
    const char* name = "";
    /// False: classes without member types, every primitive value boxed in its own record.
    bool memberTypes = true;
    /// Objects written where they are first referred to instead of by reference.
    bool inlineObjects = false;
    /// Objects written before the objects that refer to them: the root comes last.
    bool referredFirst = false;
    /// Every record with its own class description instead of referring to the first.
    bool descriptionPerRecord = false;
    bool fruitsAsBinaryArray = false;
    /// The library record right before the first record, after the list used its id.
    bool libraryLate = false;
    NullStyle nulls = NullStyle::Shortest;
    /// Object ids are multiples of this (the root's id among them).
    std::int32_t idStep = 1;
    std::string listClass =
        "System.Collections.Generic.List`1[[Map, OrchardGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
    std::string library = "OrchardGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    /// Entries written for each Fruits array (the record's values, then zeros).
    int fruitsLength = 5;
};

/// The stream of `records` with an `_items` array of `capacity` slots, in `style`.
std::string writeStyled(const LevelList& records, std::int32_t capacity, const StreamStyle& style);

}  // namespace orchard::game::testing
