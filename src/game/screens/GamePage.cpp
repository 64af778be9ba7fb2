#include "game/screens/GamePage.h"

#include <algorithm>

namespace orchard::game {

platform::SettingKey gamePageSettingKey() {
    return {"MoreGamesUrl", "an http:// or https:// address", isGamePageAddress};
}

bool isGamePageAddress(std::string_view value) {
    std::string_view rest;
    if (value.starts_with("https://"))
        rest = value.substr(8);
    else if (value.starts_with("http://"))
        rest = value.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(value.begin(), value.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as blanks without
        // this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7f;
    });
}

}  // namespace orchard::game
