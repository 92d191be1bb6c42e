/*
 * Keeps each source's volume and playing state and passes changes on to one shared output; without
 * an output only the state changes.
 */
#include "engine/audio.hpp"

#include <algorithm>
#include <atomic>

namespace pq::engine {

namespace {
// Atomic, so the output can be installed on one thread while another reads it.
std::atomic<AudioOutput*> current_output{nullptr};
}

AudioSource::~AudioSource() {
    // Lets the output drop its use of the source while the object still exists.
    if (playing_) stop();
}

void AudioSource::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (auto* out = output()) out->volume_changed(*this);
}

void AudioSource::play() {
    playing_ = true;
    if (auto* out = output()) out->play(*this);
}

void AudioSource::stop() {
    playing_ = false;
    if (auto* out = output()) out->stop(*this);
}

void AudioSource::set_output(AudioOutput* output) { current_output.store(output); }
AudioOutput* AudioSource::output() { return current_output.load(); }

}  // namespace pq::engine
