#pragma once
// The cash-out request on its way, kept in the stored preferences beside the
// balance ("CashOutRequest": its id, "CashOutRequestCoins": the coins,
// "CashOutRequestSent": 1 once its mail's data may have reached the relay),
// so that the request and the deduction change together in one write:
// - it is written before the mail goes, and a request that cannot be written
//   is not sent;
// - it is marked sent before the first byte of the mail's data goes, and data
//   whose mark cannot be written does not go;
// - the relay took the mail: the coins come off and the record goes, at once;
// - the relay refused it: the record goes, the balance stays;
// - the outcome is unclear (the relay may hold the mail): the record stays,
//   and a resend carries the same id, so the operator can match duplicates;
// - a record an earlier run left is taken off the balance at the next start
//   when it is marked sent (its outcome never learnt, or the deduction never
//   written), and dropped with the balance kept when it is not (the session
//   ended before the data: the relay cannot have the mail). A record without
//   the mark was written by an older game, which had none: taken off.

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
    /// From 1 up.
    int coins = 0;
    /// The mail's data may have reached the relay (in this run or an earlier one).
    bool dataSent = false;
};

/// The request recorded in `preferences`, or none.
std::optional<PendingCashOut> pendingCashOut(const platform::Preferences& preferences);
/// A new request id (random, from 1 up).
int newRequestId();
/// The id as the mail shows it: eight upper-case hex digits.
std::string requestIdText(int id);

/// Records `request` before its mail goes. @returns whether it reached the disk.
bool recordPending(platform::Preferences& preferences, const PendingCashOut& request);
/// Marks the recorded request sent, before its mail's data goes.
/// @returns whether the mark reached the disk.
bool recordDataSent(platform::Preferences& preferences);
/// The relay took the mail: the balance less the request's coins, and the
/// record gone, in one write. @returns whether it reached the disk (if not,
/// both hold for this run and the next start takes the coins off).
bool settleAccepted(CoinBalance& balance, const PendingCashOut& request);
/// The relay refused the mail for certain: the record goes.
void dropPending(platform::Preferences& preferences);
/// At start: takes a request left by an earlier run off the balance (never
/// below 0) when its data was sent, and drops its record, both in the
/// balance's store. @returns that request (its `dataSent` says whether its
/// coins came off), or none.
std::optional<PendingCashOut> settleLeftOver(CoinBalance& balance);

}  // namespace orchard::game
