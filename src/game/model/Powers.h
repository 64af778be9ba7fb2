#pragma once
// Which pieces a power piece clears when it goes: the area power its 3 x 3
// block, the line power its column or its row, the cross power its whole
// column (frozen and power pieces too) and the plain pieces of its row.

#include "game/model/Board.h"

namespace orchard::game::model {

/// Which way a line power clears, drawn once per firing.
enum class LineAxis { Column, Row };

/// Whether the power piece of `power` (1..3) at `source` clears the piece
/// `target` standing at `at`. A piece already being cleared is marked again
/// by the area and cross powers, which changes nothing; the caller leaves
/// those out for the line power.
bool powerClears(int power, GridPos source, LineAxis axis, GridPos at, const Cell& target);

}  // namespace orchard::game::model
