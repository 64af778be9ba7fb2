#pragma once
// The cash-out form's checks, in the order the player meets them, and the
// request mail they lead to. The balance is never touched here: the caller
// takes `coinsTaken` off only once the relay has accepted the mail.

#include <optional>
#include <string>

#include "platform/mail/MailMessage.h"

namespace orchard::game {

/// What the player typed, and the chosen method.
struct CashOutEntries {
    std::string email;
    std::string coins;
    /// The BitCoin or PayPal account the payout goes to.
    std::string accountAddress;
    /// True: BitCoin; false: PayPal.
    bool bitcoinChosen = true;
};

struct CashOutRequest {
    platform::mail::MailMessage mail;
    /// The amount figure written in the body.
    double amount = 0;
    /// The whole number of coins to take off once the mail is accepted.
    int coinsTaken = 0;
};

/// The outcome of the checks: a refusal (`toast`, maybe a `log` line) or a request.
struct CashOutCheck {
    std::string log;
    std::string toast;
    std::optional<CashOutRequest> request;
};

/// The least balance that may be cashed out.
inline constexpr int kMinimumCashOut = 100000;

/// Runs the checks on `entries` against the stored `balance` and composes the
/// mail to `recipient`. Only a whole number of coins from 1 up to the balance
/// is accepted.
CashOutCheck checkCashOut(const CashOutEntries& entries, int balance, const std::string& recipient);

/// Marks `request` with its request id (requestIdText): a last body line
/// "Request ID : ID" and the Message-ID "cashout-ID@" the sender's domain,
/// the same on every resend of the request.
void tagRequest(CashOutRequest& request, int id);

/// The amount figure: `coins` in single precision divided by 10^12 in single
/// precision, widened.
double amountFigure(int coins);

/// `figure` as the body writes it: the shortest text that reads back as it.
std::string amountText(double figure);

/// escapeUrl of `text`, with every '+' then written "%20".
std::string escapeMailtoText(const std::string& text);

/// The contact link for `contactAddress`.
std::string contactMailto(const std::string& contactAddress);

}  // namespace orchard::game
