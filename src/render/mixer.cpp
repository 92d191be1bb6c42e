/*
 * Generates the clips once, at the given sample rate, and adds the playing ones together into a
 * stereo buffer. Each voice points at its clip and carries its own position, so mix continues
 * where the previous call stopped.
 */
#include "render/mixer.hpp"

#include <algorithm>

#include "render/clips.hpp"

namespace pq::render {

Mixer::Mixer(int sample_rate) {
    clips_.emplace(std::string(click_clip), synthesize_click(sample_rate));
    clips_.emplace(std::string(theme_clip), synthesize_theme(sample_rate));
}

bool Mixer::play(const void* source, std::string_view clip, bool loop, float volume) {
    const auto it = clips_.find(std::string(clip));
    if (it == clips_.end() || it->second.empty()) {
        // A failed request also silences what the source was playing.
        voices_.erase(source);
        return false;
    }
    // The clip pointer stays good because the clip map is filled in the constructor and not
    // changed afterwards.
    voices_[source] = Voice{&it->second, 0, loop, std::clamp(volume, 0.0f, 1.0f)};
    return true;
}

void Mixer::stop(const void* source) { voices_.erase(source); }

void Mixer::set_volume(const void* source, float volume) {
    if (const auto it = voices_.find(source); it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::mix(float* stereo, int frames) {
    std::fill(stereo, stereo + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const std::vector<float>& clip = *v.clip;
        bool finished = false;
        for (int i = 0; i < frames; ++i) {
            // The end is tested before each read, so a loop wraps in mid-buffer. The wrap to 0
            // relies on play refusing empty clips.
            if (v.position >= clip.size()) {
                if (!v.loop) {
                    finished = true;
                    break;
                }
                v.position = 0;
            }
            const float sample = clip[v.position++] * v.volume;
            stereo[2 * i] += sample;
            stereo[2 * i + 1] += sample;
        }
        it = finished ? voices_.erase(it) : std::next(it);
    }
    // Clamping waits until the voices are summed: 0.8 and 0.5 give 1.3, which becomes 1.
    for (int i = 0; i < frames * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace pq::render
