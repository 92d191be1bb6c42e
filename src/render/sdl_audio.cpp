/*
 * Opens an SDL audio device on a helper thread and passes play, stop and volume calls to the mixer
 * that the device's callback reads. Each call becomes a record for take(), which queues it while
 * the device is opening, drops it when there is none, and otherwise applies it at once. Two locks
 * are involved: mutex_ guards the members shared with the opener, and SDL's device lock keeps the
 * callback out while the mixer is used. Where both are held, mutex_ is taken first.
 */
#include "render/sdl_audio.hpp"

#include <algorithm>

#include "engine/log.hpp"

namespace pq::render {

SdlAudioOutput::SdlAudioOutput(const AudioSettings& settings)
    : settings_(settings), opener_(SDL_CreateThread(&SdlAudioOutput::run_opener, "audio opener", this)) {
    if (opener_ == nullptr) open();  // no thread to spare: open here, as before
}

int SdlAudioOutput::run_opener(void* self) {
    static_cast<SdlAudioOutput*>(self)->open();
    return 0;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Unregisters only itself, so an output set since then stays in place.
    if (engine::AudioSource::output() == this) engine::AudioSource::set_output(nullptr);
    wait_until_open();
    // With no device, open() has left no audio subsystem to quit.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::wait_until_open() {
    // Null after a join or when no thread was made, so repeated calls are harmless; a thread may
    // be waited for only once.
    if (opener_ == nullptr) return;
    SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
}

bool SdlAudioOutput::active() const {
    std::lock_guard lock(mutex_);
    return device_ != 0;
}

std::size_t SdlAudioOutput::playing() const {
    std::lock_guard lock(mutex_);
    if (device_ == 0) return 0;
    SDL_LockAudioDevice(device_);
    const std::size_t voices = mixer_->voices();
    SDL_UnlockAudioDevice(device_);
    return voices;
}

void SdlAudioOutput::open() {
    const AudioSettings& settings = settings_;
    SDL_AudioDeviceID device = 0;
    std::unique_ptr<Mixer> mixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::info(std::string("no sound: ") + SDL_GetError());
    } else {
        SDL_AudioSpec wanted{};
        wanted.freq = settings.sample_rate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        // The clamp also keeps the cast from wrapping: 70000 becomes 8192, not 4464.
        wanted.samples = static_cast<Uint16>(std::clamp(settings.buffer_frames, 64, 8192));
        wanted.callback = &SdlAudioOutput::fill;
        wanted.userdata = this;
        // No format changes are allowed in the call below, so SDL converts for the device itself
        // and fill() can rely on stereo floats.
        SDL_AudioSpec obtained{};
        // A device opens paused: it calls back only once the mixer exists and it is started.
        // Without one, the clips are never made.
        device = SDL_OpenAudioDevice(settings.device.empty() ? nullptr : settings.device.c_str(), 0, &wanted,
                                     &obtained, 0);
        if (device == 0) {
            engine::Log::info(std::string("no sound: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            mixer = std::make_unique<Mixer>(settings.sample_rate);
        }
    }
    // The slow work above ran on locals without the mutex, so calls made meanwhile were queued
    // rather than blocked.
    std::lock_guard lock(mutex_);
    device_ = device;
    mixer_ = std::move(mixer);
    opening_ = false;
    if (device_ == 0) {
        waiting_.clear();
        return;
    }
    SDL_LockAudioDevice(device_);
    for (const Waiting& call : waiting_) apply(call);
    SDL_UnlockAudioDevice(device_);
    waiting_.clear();
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioOutput::fill(void* self, Uint8* stream, int length) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    // The length is in bytes and a stereo frame takes 8, so 4096 bytes are 512 frames.
    output->mixer_->mix(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

void SdlAudioOutput::apply(const Waiting& call) {
    switch (call.kind) {
        case Waiting::Kind::play:
            if (!mixer_->play(call.source, call.clip, call.loop, call.volume) && unknown_clips_.insert(call.clip).second)
                engine::Log::info("no sound named \"" + call.clip + "\"");
            break;
        case Waiting::Kind::stop: mixer_->stop(call.source); break;
        case Waiting::Kind::volume: mixer_->set_volume(call.source, call.volume); break;
    }
}

void SdlAudioOutput::take(Waiting call) {
    std::lock_guard lock(mutex_);
    if (opening_) {
        // Only a source's latest state matters; keep the list as short as the sources.
        if (call.kind != Waiting::Kind::volume)
            std::erase_if(waiting_, [&](const Waiting& w) { return w.source == call.source; });
        // A play or stop has replaced the source's earlier entries, while a volume change is
        // appended after them: play, volume, stop leaves only the stop.
        waiting_.push_back(std::move(call));
        return;
    }
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    apply(call);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::play(const engine::AudioSource& source) {
    take({Waiting::Kind::play, &source, source.clip(), source.loop(), source.volume()});
}

void SdlAudioOutput::stop(const engine::AudioSource& source) { take({Waiting::Kind::stop, &source, {}, false, 1}); }

void SdlAudioOutput::volume_changed(const engine::AudioSource& source) {
    take({Waiting::Kind::volume, &source, {}, false, source.volume()});
}

}  // namespace pq::render
