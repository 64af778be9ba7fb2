#pragma once
// The player's sound setting, kept as the stored preference "Sound" (1 on,
// 0 off, on when never stored). The session holds it over its engine's
// stored preferences as it holds the coin balance; every reader and writer
// of the stored setting goes through it. The session's own sound flag is
// what this run plays by.

namespace orchard::platform {
class Preferences;
}

namespace orchard::game {

class SoundSetting {
public:
    /// Stored "Sound" of `stored` is 1; on without stored preferences.
    static bool storedOn(const platform::Preferences* stored);

    /// Keeps the setting in `stored` (not owned; it outlives the setting's
    /// use). Null: the setting reads on and changes reach nothing.
    void keepIn(platform::Preferences* stored) { stored_ = stored; }
    /// The stored setting.
    bool on() const { return storedOn(stored_); }
    /// Stores `on` as 1 or 0.
    void store(bool on);

private:
    platform::Preferences* stored_ = nullptr;
};

}  // namespace orchard::game
