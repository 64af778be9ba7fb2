#pragma once
// Showing and hiding the looks of the menu screens' sprite buttons.

#include "engine/ObjectHandle.h"

namespace orchard::game {

/// Switches the look `look` on or off. Looks are pictures only, so a look the
/// scene left out (an empty or gone handle) is skipped and the caller goes on.
void setShown(const engine::ObjectHandle& look, bool shown);

}  // namespace orchard::game
