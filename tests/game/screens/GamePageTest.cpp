// The setting of the game's page: only a web address reaches the desktop's opener.

#include <gtest/gtest.h>

#include <string_view>

#include "game/screens/GamePage.h"

namespace orchard::game::test {
namespace {

// Runs a table of addresses through isGamePageAddress: http and https with a host pass, while a
// missing host, another or no scheme, a blank, a control character and the empty string fail.
TEST(GamePageSetting, AcceptsOnlyAWebAddressWithAHost) {
    const std::pair<std::string_view, bool> cases[] = {
        {"https://orchard.example/games", true},
        {"http://127.0.0.1:8080/", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"orchard.example", false},
        {"https://orchard.example/a b", false},
        {"https://orchard.example/\t", false},
        {"https://orchard.example/\x7f", false},
        {"", false},
    };
    for (const auto& [value, accepted] : cases) EXPECT_EQ(isGamePageAddress(value), accepted) << value;
    // The setting's own key must take a good address too, which checks the accepts hook besides
    // the bare function.
    EXPECT_EQ(gamePageSettingKey().name, "MoreGamesUrl");
    EXPECT_TRUE(gamePageSettingKey().accepts("https://orchard.example/"));
}

}  // namespace
}  // namespace orchard::game::test
