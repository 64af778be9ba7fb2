/*
 * Turns the form's entries into a request mail, or into a toast that tells the user what to
 * correct. checkCashOut() goes through the entries in a fixed order, stops at the first refusal
 * and changes no stored state. tagRequest() has to follow before sending, since the mail has no
 * request ID until then. The mailto helpers serve the separate contact link.
 */
#include "game/cashout/CashOutRequest.h"

#include <charconv>
#include <cmath>

#include "game/cashout/PendingCashOut.h"
#include "platform/CharConv.h"
#include "platform/UrlEscape.h"

namespace orchard::game {
namespace {

// The '@' search comes first, so front() is not called on empty text.
bool looksLikeAddress(const std::string& text) { return text.find('@') != std::string::npos && text.front() != '@'; }

CashOutCheck refusal(std::string toast, std::string log = {}) {
    CashOutCheck check;
    check.toast = std::move(toast);
    check.log = std::move(log);
    return check;
}

/// The coins text as a number, or none when it is not one.
std::optional<double> decimal(const std::string& text) {
    double value = 0;
    const auto [end, error] = platform::decimalFromChars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: "12x" stops at the x and is refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

double amountFigure(int coins) {
    // The figure is worked out in float and then widened: 150000 coins come to about 1.5e-7. The
    // coin count itself travels in coinsTaken, which is what the balance needs.
    const float divisor = 1e12f;
    return static_cast<double>(static_cast<float>(coins) / divisor);
}

std::string amountText(double figure) {
    char text[32];
    const auto result = platform::shortestToChars(text, text + sizeof text, figure);
    return std::string(text, result.ptr);
}

CashOutCheck checkCashOut(const CashOutEntries& entries, int balance, const std::string& recipient) {
    if (!looksLikeAddress(entries.email)) return refusal("Enter Valid Email Address", "Enter Valid  Address");
    // The minimum is held against the balance, not the amount asked for: once the balance reaches
    // it, a request for 1 coin passes too.
    if (balance < kMinimumCashOut) return refusal("Minimum Coins Should be 100000");
    const std::optional<double> amount = decimal(entries.coins);
    if (!amount) return refusal("Enter the number of coins to cash out");
    if (*amount > balance) return refusal("Coins you Enter are Higher than your Earned Coins");
    // A fraction or a negative amount would pass the check above and then
    // change the balance the wrong way.
    if (*amount < 1 || std::floor(*amount) != *amount) return refusal("Enter a whole number of coins from 1 up");
    // By now the amount is whole, at least 1 and no higher than the balance, an int, so the cast
    // loses nothing.
    const int coins = static_cast<int>(*amount);

    CashOutRequest request;
    request.amount = amountFigure(coins);
    request.coinsTaken = coins;
    request.mail.from = entries.email;
    request.mail.to = recipient;
    if (platform::mail::addressProblem(entries.email))
        return refusal("Enter Valid Email Address", "Enter Valid  Address");
    std::string label;
    if (entries.bitcoinChosen) {
        request.mail.subject = "Request BitCoin";
        label = " \nBitCoin Account Address : ";
    } else {
        if (!looksLikeAddress(entries.accountAddress))
            return refusal("Enter Valid PayPal Address", "Enter Valid Address");
        request.mail.subject = "Request PayPal";
        label = " \nPayPal Account Address : ";
    }
    request.mail.body = "Contact Address : " + entries.email + label + entries.accountAddress +
                        " \nCoins : " + amountText(request.amount);
    CashOutCheck check;
    check.log = amountText(request.amount);
    check.request = std::move(request);
    return check;
}

void tagRequest(CashOutRequest& request, int id) {
    const std::string text = requestIdText(id);
    request.mail.body += " \nRequest ID : " + text;
    request.mail.messageId = platform::mail::messageIdFor("cashout-" + text, request.mail.from);
}

// A mailto link does not read '+' as a space, so "My+Subject" has to become "My%20Subject".
std::string escapeMailtoText(const std::string& text) {
    std::string escaped = platform::escapeUrl(text);
    std::string out;
    for (const char c : escaped) {
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

// The address goes in unescaped, so the caller checks it first, as openContactLink() does.
std::string contactMailto(const std::string& contactAddress) {
    const std::string subject = escapeMailtoText("My Subject");
    const std::string body = escapeMailtoText("My Body") + "\r\n" + "Full of non-escaped chars";
    return "mailto:" + contactAddress + "?subject=" + subject + "&body=" + body;
}

}  // namespace orchard::game
