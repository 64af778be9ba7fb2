#include "game/model/Powers.h"

#include <cstdlib>

namespace orchard::game::model {

bool powerClears(int power, GridPos source, LineAxis axis, GridPos at, const Cell& target, bool clearing) {
    switch (power) {
    case 1:
        return std::abs(at.column - source.column) < 2 && std::abs(at.height - source.height) < 2 && target.plain();
    case 2:
        return !clearing && target.plain() &&
               (axis == LineAxis::Column ? at.column == source.column : at.height == source.height);
    case 3:
        return at.column == source.column || (at.height == source.height && target.plain());
    default:
        return false;
    }
}

}  // namespace orchard::game::model
