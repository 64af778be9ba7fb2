#pragma once
// The cash-out request on its way, kept in the stored preferences beside the
// balance ("CashOutRequest": its id, "CashOutRequestCoins": the coins), so
// that the request and the deduction change together in one write:
// - it is written before the mail goes, and a request that cannot be written
//   is not sent;
// - the relay took the mail: the coins come off and the record goes, at once;
// - the relay refused it: the record goes, the balance stays;
// - the outcome is unclear (the relay may hold the mail): the record stays,
//   and a resend carries the same id, so the operator can match duplicates;
// - a record an earlier run left (its outcome never learnt, or the deduction
//   never written) is taken off the balance at the next start.

#include <optional>
#include <string>

namespace orchard::platform {
class Preferences;
}

namespace orchard::game {

class CoinBalance;

struct PendingCashOut {
    /// From 1 to INT_MAX.
    int id = 0;
    int coins = 0;
};

/// The request recorded in `preferences`, or none.
std::optional<PendingCashOut> pendingCashOut(const platform::Preferences& preferences);
/// A new request id (random, from 1 up).
int newRequestId();
/// The id as the mail shows it: eight upper-case hex digits.
std::string requestIdText(int id);

/// Records `request` before its mail goes. @returns whether it reached the disk.
bool recordPending(platform::Preferences& preferences, const PendingCashOut& request);
/// The relay took the mail: the balance less the request's coins, and the
/// record gone, in one write. @returns whether it reached the disk (if not,
/// both hold for this run and the next start takes the coins off).
bool settleAccepted(CoinBalance& balance, const PendingCashOut& request);
/// The relay refused the mail for certain: the record goes.
void dropPending(platform::Preferences& preferences);
/// At start: takes a request left by an earlier run off the balance (never
/// below 0) and drops its record, both kept in the balance's store.
/// @returns that request, or none.
std::optional<PendingCashOut> settleLeftOver(CoinBalance& balance);

}  // namespace orchard::game
