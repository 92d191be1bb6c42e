#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio.hpp"
#include "render/mixer.hpp"
#include "render/settings.hpp"

namespace pq::render {

/// The engine's audio output over SDL: plays the generated click and theme at their
/// sources' volumes. Without an audio device it stays silent and says so once; the game
/// never sees an error for it.
///
/// Opening a device (and making the clips) takes tens of milliseconds, and a machine may
/// have no device at all: it happens on a thread of its own, so the first frame does not
/// wait for it. What the game plays, stops or changes meanwhile is kept and applied in
/// order once the device is open, so the theme that starts with the game still plays.
class SdlAudioOutput : public engine::AudioOutput {
public:
    explicit SdlAudioOutput(const AudioSettings& settings);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// Blocks until the attempt to open a device has ended, either way.
    void wait_until_open();
    /// Whether a device is open (false: every call is a no-op, or waits for the device).
    bool active() const;
    /// How many sources are playing on the open device.
    std::size_t playing() const;

    void play(const engine::AudioSource& source) override;
    void stop(const engine::AudioSource& source) override;
    void volume_changed(const engine::AudioSource& source) override;

private:
    /// A call made before the device was open, with what it read from its source then.
    struct Waiting {
        enum class Kind { play, stop, volume } kind;
        const void* source;
        std::string clip;
        bool loop = false;
        float volume = 1;
    };

    static void fill(void* self, Uint8* stream, int length);
    /// The opener thread's body.
    static int run_opener(void* self);
    void open();
    /// Applies one call to the open device's mixer; holds the device's lock.
    void apply(const Waiting& call);
    /// Applies `call` now, keeps it for later, or drops it when there is no device.
    void take(Waiting call);

    const AudioSettings settings_;
    mutable std::mutex mutex_;
    bool opening_ = true;  ///< the opener has not finished yet
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<Mixer> mixer_;
    std::vector<Waiting> waiting_;
    std::set<std::string> unknown_clips_;  // reported once each
    // An SDL thread, so that what SDL keeps per thread (its error text) goes with it.
    SDL_Thread* opener_ = nullptr;  // last: it starts once everything above exists
};

}  // namespace pq::render
