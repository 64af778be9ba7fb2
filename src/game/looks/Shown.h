#pragma once
// Showing and hiding looks: the pressed pictures of sprite buttons, a piece's
// ice and selection outlines.

#include "engine/ObjectHandle.h"

namespace orchard::game {

/// Switches the look `look` on or off. Looks are pictures only, so a look the
/// scene left out (an empty or gone handle) is skipped and the caller goes on.
void setShown(const engine::ObjectHandle& look, bool shown);

}  // namespace orchard::game
