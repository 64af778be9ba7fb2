/*
 * Holds at most one voice per source: voice_ is 0 when there is nothing to stop or mute, and
 * play() ends the earlier voice first.
 */
#include "engine/AudioSource.h"

#include "engine/Engine.h"

namespace orchard::engine {

void AudioSource::play() {
    stop();
    // With no clip, the earlier sound has still been stopped.
    if (clip.empty()) return;
    voice_ = engine().audio().play(clip, loop, volume, muted);
}

void AudioSource::stop() {
    if (voice_ == 0) return;
    engine().audio().stop(voice_);
    voice_ = 0;
}

void AudioSource::setMuted(bool silent) {
    muted = silent;
    if (voice_ != 0) engine().audio().setMuted(voice_, silent);
}

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::onDestroy() { stop(); }

}  // namespace orchard::engine
