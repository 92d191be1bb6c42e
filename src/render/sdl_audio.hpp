#pragma once

#include <memory>
#include <set>
#include <string>

#include <SDL.h>

#include "engine/audio.hpp"
#include "render/mixer.hpp"
#include "render/settings.hpp"

namespace pq::render {

/// The engine's audio output over SDL: plays the generated click and theme at their
/// sources' volumes. Without an audio device it stays silent and says so once; the game
/// never sees an error for it.
class SdlAudioOutput : public engine::AudioOutput {
public:
    explicit SdlAudioOutput(const AudioSettings& settings);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// Whether a device is open (false: every call is a no-op).
    bool active() const { return device_ != 0; }

    void play(const engine::AudioSource& source) override;
    void stop(const engine::AudioSource& source) override;
    void volume_changed(const engine::AudioSource& source) override;

private:
    static void fill(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<Mixer> mixer_;
    std::set<std::string> unknown_clips_;  // reported once each
};

}  // namespace pq::render
