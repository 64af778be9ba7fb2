#pragma once
// The ALSA sound library prints its complaints to stderr by itself, and SDL's
// sound set-up goes through it: a machine without a sound card would see a
// screenful of them before our one line that the game plays silently. Where
// the library is present (SDL loads it at run time too), its messages are
// turned into our log lines, prefixed "audio: alsa: ".

namespace orchard::sdl {

/// While it lives, ALSA's messages are held instead of logged: opening the
/// sound device probes, and a failed probe's details are noise. Its end logs
/// what is still held, unless discard() was called. Without the ALSA library
/// it does nothing. One at a time.
class HeldAlsaMessages {
public:
    HeldAlsaMessages();
    ~HeldAlsaMessages();
    HeldAlsaMessages(const HeldAlsaMessages&) = delete;
    HeldAlsaMessages& operator=(const HeldAlsaMessages&) = delete;

    /// Drops the messages held so far (the failure is told otherwise).
    void discard();
};

}  // namespace orchard::sdl
