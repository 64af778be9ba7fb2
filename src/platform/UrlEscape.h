#pragma once
// Form-style URL escaping of UTF-8 text.

#include <string>
#include <string_view>

namespace orchard::platform {

/// Every byte other than A-Z, a-z, 0-9, '-', '_', '.' and '~' becomes '%'
/// and two upper-case hex digits, except a blank, which becomes '+'.
std::string escapeUrl(std::string_view text);

}  // namespace orchard::platform
