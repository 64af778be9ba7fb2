#pragma once
// The player's coin balance, kept as the stored preference "Coins". The
// session holds it over its engine's stored preferences; every reader and
// writer of the balance goes through it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace orchard::platform {
class Preferences;
}

namespace orchard::game {

class CoinBalance {
public:
    /// Other stored values written in the same single write as a change of
    /// the balance: a value sets its key, none removes it.
    using AlongSide = std::map<std::string, std::optional<int>>;

    /// Keeps the balance in `stored` (not owned; it outlives the balance's
    /// use). Null: the balance reads 0 and changes reach nothing.
    void keepIn(platform::Preferences* stored) { stored_ = stored; }
    /// The preferences the balance is kept in (beside it, other records that
    /// change with it), or null.
    platform::Preferences* store() const { return stored_; }

    /// Stored "Coins" (default 0); 0 without stored preferences.
    int amount() const;
    /// Adds `earned`, held at the ends of the 32-bit range instead of wrapping, and stores it.
    void add(std::int32_t earned);
    /// Takes `coins` off (never below 0) and writes `alongSide` with it, in
    /// one write. @returns whether it reached the disk (if not, the change
    /// still holds for this run); false without stored preferences.
    bool take(int coins, const AlongSide& alongSide = {});

private:
    platform::Preferences* stored_ = nullptr;
};

}  // namespace orchard::game
