#include "render/sdl_audio.hpp"

#include "engine/log.hpp"

namespace pq::render {

SdlAudioOutput::SdlAudioOutput(const AudioSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::info(std::string("no sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = settings.sample_rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(std::clamp(settings.buffer_frames, 64, 8192));
    wanted.callback = &SdlAudioOutput::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // A device opens paused: it calls back only once the mixer exists and it is started.
    // Without one, the clips are never made.
    device_ = SDL_OpenAudioDevice(settings.device.empty() ? nullptr : settings.device.c_str(), 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        engine::Log::info(std::string("no sound: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer_ = std::make_unique<Mixer>(settings.sample_rate);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (engine::AudioSource::output() == this) engine::AudioSource::set_output(nullptr);
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::fill(void* self, Uint8* stream, int length) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    output->mixer_->mix(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

void SdlAudioOutput::play(const engine::AudioSource& source) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    const bool known = mixer_->play(&source, source.clip(), source.loop(), source.volume());
    SDL_UnlockAudioDevice(device_);
    if (!known && unknown_clips_.insert(source.clip()).second)
        engine::Log::info("no sound named \"" + source.clip() + "\"");
}

void SdlAudioOutput::stop(const engine::AudioSource& source) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_->stop(&source);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::volume_changed(const engine::AudioSource& source) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    mixer_->set_volume(&source, source.volume());
    SDL_UnlockAudioDevice(device_);
}

}  // namespace pq::render
