#pragma once
// The game's own page, which the pause panel's "MORE" button opens: the
// setting MoreGamesUrl. Without it the button is hidden.

#include <string_view>

#include "platform/settings/Settings.h"

namespace orchard::game {

/// The key "MoreGamesUrl", accepting what isGamePageAddress accepts.
platform::SettingKey gamePageSettingKey();

/// An http:// or https:// address with a host and without blanks or control
/// characters: what the desktop's opener is given is a web page, never a
/// local file or another program's scheme.
bool isGamePageAddress(std::string_view value);

}  // namespace orchard::game
