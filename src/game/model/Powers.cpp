/*
 * Decides for one target at a time whether a power reaches it, from the positions and the target's
 * state alone, and changes nothing itself.
 */
#include "game/model/Powers.h"

#include <cstdlib>

namespace orchard::game::model {

bool powerClears(Special power, GridPos source, LineAxis axis, GridPos at, const Cell& target, bool clearing) {
    switch (power) {
    case Special::Area:
        // Less than 2 means at most one cell away: from column 3, height 0 it reaches columns 2 to
        // 4 on heights 0 and 1.
        return std::abs(at.column - source.column) < 2 && std::abs(at.height - source.height) < 2 && target.plain();
    case Special::Line:
        return !clearing && target.plain() &&
               (axis == LineAxis::Column ? at.column == source.column : at.height == source.height);
    case Special::Cross:
        return at.column == source.column || (at.height == source.height && target.plain());
    case Special::Plain:
    case Special::Frozen:
        break;
    }
    return false;
}

}  // namespace orchard::game::model
