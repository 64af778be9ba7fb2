// The contact link's text, byte for byte, and the escaping it is made with.

#include <gtest/gtest.h>

#include "game/cashout/CashOutRequest.h"
#include "platform/UrlEscape.h"

namespace orchard::game {
namespace {

TEST(ContactLink, MailtoTextForAContactAddress) {
    EXPECT_EQ(contactMailto("help@example.com"),
              "mailto:help@example.com?subject=My%20Subject&body=My%20Body\r\nFull of non-escaped chars");
}

TEST(ContactLink, EscapesReservedControlAndNonAsciiBytes) {
    EXPECT_EQ(platform::escapeUrl("a b+c&d=e?f/g"), "a+b%2Bc%26d%3De%3Ff%2Fg");
    EXPECT_EQ(platform::escapeUrl("AZaz09-_.~"), "AZaz09-_.~");
    EXPECT_EQ(platform::escapeUrl("\r\n\x7f"), "%0D%0A%7F");
    EXPECT_EQ(platform::escapeUrl("é"), "%C3%A9");
}

TEST(ContactLink, OnlyBlanksEndAsPercentTwenty) {
    EXPECT_EQ(escapeMailtoText("a b+c"), "a%20b%2Bc");
    EXPECT_EQ(escapeMailtoText(""), "");
}

}  // namespace
}  // namespace orchard::game
