// The cash-out form's rules as one table: each check's message, the order in
// which they come, and the request mail once every check has passed.

#include <gtest/gtest.h>

#include "game/cashout/CashOutRequest.h"

namespace orchard::game {
namespace {

// Passed to each check as the address the request mail goes to. The refused cases pass it too, so
// a missing recipient can't be the reason for a refusal.
constexpr const char* kRecipient = "payouts@example.com";

// One row of the table. The entries are the e-mail, the coins as typed, the account and a flag
// that is true for BitCoin and false for PayPal. The name in "what" becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct FormCase {
    const char* what;
    CashOutEntries form;
    int balance;
    const char* toast;
    const char* log;
};

class CashOutRefused : public ::testing::TestWithParam<FormCase> {};

// A refusal must carry its message and no request at all, so a caller can't mail something that
// failed a check. The log text is compared as well, including where it has to be empty.
TEST_P(CashOutRefused, WithItsMessageAndNoRequest) {
    const CashOutCheck check = checkCashOut(GetParam().form, GetParam().balance, kRecipient);
    EXPECT_EQ(check.toast, GetParam().toast);
    EXPECT_EQ(check.log, GetParam().log);
    EXPECT_FALSE(check.request.has_value());
}

// The texts are compared letter for letter, so a change of wording in the form's rules has to be
// made here too.
constexpr const char* kEmail = "Enter Valid Email Address";
constexpr const char* kMinimum = "Minimum Coins Should be 100000";
constexpr const char* kHigher = "Coins you Enter are Higher than your Earned Coins";
constexpr const char* kWhole = "Enter a whole number of coins from 1 up";
constexpr const char* kNumber = "Enter the number of coins to cash out";
constexpr const char* kPayPal = "Enter Valid PayPal Address";

INSTANTIATE_TEST_SUITE_P(
    Checks, CashOutRefused,
    ::testing::Values(
        FormCase{
            "EmailWithoutAt", {"player.example.org", "100000", "acct", true}, 200000, kEmail, "Enter Valid  Address"},
        FormCase{
            "EmailStartingWithAt", {"@example.org", "100000", "acct", true}, 200000, kEmail, "Enter Valid  Address"},
        FormCase{"EmptyEmail", {"", "100000", "acct", true}, 200000, kEmail, "Enter Valid  Address"},
        // The e-mail check comes before the balance check.
        FormCase{"BadEmailAndLowBalance", {"nobody", "5", "acct", true}, 10, kEmail, "Enter Valid  Address"},
        FormCase{
            "InjectedEmail", {"a@b.c\r\nBcc: x@y.z", "100000", "acct", true}, 200000, kEmail, "Enter Valid  Address"},
        FormCase{"Balance99999", {"p@example.org", "1", "acct", true}, 99999, kMinimum, ""},
        FormCase{"Balance99999AnyAmount", {"p@example.org", "abc", "acct", false}, 99999, kMinimum, ""},
        FormCase{"OneAboveTheBalance", {"p@example.org", "100001", "acct", true}, 100000, kHigher, ""},
        FormCase{"FractionAboveTheBalance", {"p@example.org", "100000.5", "acct", true}, 100000, kHigher, ""},
        FormCase{"OutOfRange", {"p@example.org", "3000000000", "acct", true}, 100000, kHigher, ""},
        FormCase{"Fraction", {"p@example.org", "500.5", "acct", true}, 100000, kWhole, ""},
        FormCase{"Negative", {"p@example.org", "-500", "acct", true}, 100000, kWhole, ""},
        FormCase{"Zero", {"p@example.org", "0", "acct", true}, 100000, kWhole, ""},
        FormCase{"NotANumber", {"p@example.org", "lots", "acct", true}, 100000, kNumber, ""},
        FormCase{"EmptyCoins", {"p@example.org", "", "acct", true}, 100000, kNumber, ""},
        FormCase{"TrailingText", {"p@example.org", "100x", "acct", true}, 100000, kNumber, ""},
        FormCase{
            "PayPalWithoutAt", {"p@example.org", "100000", "account", false}, 100000, kPayPal, "Enter Valid Address"},
        FormCase{"PayPalStartingWithAt",
                 {"p@example.org", "100000", "@pay.example", false},
                 100000,
                 kPayPal,
                 "Enter Valid Address"},
        // The coin checks come before the account check.
        FormCase{"PayPalBadAndTooMany", {"p@example.org", "100001", "account", false}, 100000, kHigher, ""}),
    [](const ::testing::TestParamInfo<FormCase>& param) { return std::string(param.param.what); });

// Both limits include their own value: a balance of exactly 100000 meets the minimum, and the
// whole balance may be cashed out.
TEST(CashOutRequest, BitCoinRequestForTheWholeMinimumBalance) {
    const CashOutCheck check =
        checkCashOut({"player@example.org", "100000", "1BucxBSBXeVPcsayWYwqbG27c11GYFcliU", true}, 100000, kRecipient);
    ASSERT_TRUE(check.request.has_value()) << check.toast;
    EXPECT_EQ(check.toast, "");
    EXPECT_EQ(check.request->amount, 1.0000000116860974e-07);
    EXPECT_EQ(check.log, "1.0000000116860974e-07");
    // The request carries two numbers: the whole coins to take off the balance, and the converted
    // amount that goes into the mail and the log.
    EXPECT_EQ(check.request->coinsTaken, 100000);
    EXPECT_EQ(check.request->mail.from, "player@example.org");
    EXPECT_EQ(check.request->mail.to, "payouts@example.com");
    EXPECT_EQ(check.request->mail.subject, "Request BitCoin");
    // Each line but the last ends in a space before the break, and the text is compared as a
    // whole, so the spacing is fixed too.
    EXPECT_EQ(check.request->mail.body,
              "Contact Address : player@example.org \nBitCoin Account Address : 1BucxBSBXeVPcsayWYwqbG27c11GYFcliU \n"
              "Coins : 1.0000000116860974e-07");
}

// The smallest amount, 1 coin, passes because only the balance of 123456 has to reach the minimum.
// The account has its @ after the first character, as the PayPal check asks.
TEST(CashOutRequest, PayPalRequestNamesTheAccount) {
    const CashOutCheck check = checkCashOut({"player@example.org", "1", "me@pay.example", false}, 123456, kRecipient);
    ASSERT_TRUE(check.request.has_value()) << check.toast;
    EXPECT_EQ(check.request->coinsTaken, 1);
    EXPECT_EQ(check.request->mail.subject, "Request PayPal");
    EXPECT_EQ(check.request->mail.body,
              "Contact Address : player@example.org \nPayPal Account Address : me@pay.example \nCoins : "
              "9.999999960041972e-13");
}

// Even an empty BitCoin account gives a request. Only the PayPal choice looks at the account text.
TEST(CashOutRequest, BitCoinAccountTextIsNotChecked) {
    const CashOutCheck check = checkCashOut({"player@example.org", "100000", "", true}, 100000, kRecipient);
    ASSERT_TRUE(check.request.has_value()) << check.toast;
}

// The division is done in float and the result widened to double, which is where the digits after
// 1.00000001 come from. Tidying it into a double division would change the figures in the mail.
// The text keeps the digits of the widened value, so 250000 coins read 2.499999993688107e-07 and
// not 2.5e-07.
TEST(CashOutRequest, AmountFigureIsTheSinglePrecisionQuotient) {
    EXPECT_EQ(amountFigure(100000), 1.0000000116860974e-07);
    EXPECT_EQ(amountFigure(1), static_cast<double>(1.0f / 999999995904.0f));
    EXPECT_EQ(amountText(amountFigure(250000)), "2.499999993688107e-07");
}

}  // namespace
}  // namespace orchard::game
