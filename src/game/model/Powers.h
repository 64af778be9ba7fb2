#pragma once
// Which pieces a power piece clears when it goes: the area power its 3 x 3
// block, the line power its column or its row, the cross power its whole
// column (frozen and power pieces too) and the plain pieces of its row.

#include "game/model/Board.h"

namespace orchard::game::model {

/// Which way a line power clears, drawn once per firing.
enum class LineAxis { Column, Row };

/// Whether the power piece of `power` at `source` clears the piece
/// `target` standing at `at`, which is already being cleared when `clearing`.
/// The line power leaves such a piece alone; the area and cross powers mark
/// it again, which changes nothing.
bool powerClears(Special power, GridPos source, LineAxis axis, GridPos at, const Cell& target, bool clearing);

}  // namespace orchard::game::model
