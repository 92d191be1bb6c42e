#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pq::render {

/// Plays the generated clips, one voice per audio source, and mixes them into stereo.
///
/// Like the engine's audio sources, playing a source again restarts it; a looping source
/// plays until stopped. Sources are keys only, never followed. Not thread-safe: the SDL
/// output calls it under the audio device's lock.
class Mixer {
public:
    explicit Mixer(int sample_rate);

    /// False (and nothing plays) when the clip is unknown.
    bool play(const void* source, std::string_view clip, bool loop, float volume);
    void stop(const void* source);
    void set_volume(const void* source, float volume);

    /// Writes `frames` interleaved stereo frames: silence when nothing plays.
    void mix(float* stereo, int frames);

    std::size_t voices() const { return voices_.size(); }

private:
    struct Voice {
        const std::vector<float>* clip;
        std::size_t position = 0;
        bool loop = false;
        float volume = 1;
    };

    std::map<std::string, std::vector<float>> clips_;
    std::map<const void*, Voice> voices_;
};

}  // namespace pq::render
