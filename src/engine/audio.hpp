#pragma once

#include <string>

namespace pq::engine {

class AudioSource;

/// Where sources make sound. The front end installs one; without it every source is silent.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void play(const AudioSource& source) = 0;
    virtual void stop(const AudioSource& source) = 0;
    /// The source's volume changed while it may be playing.
    virtual void volume_changed(const AudioSource& source) = 0;
};

/// A sound the game plays by name (the click `anniu`, the theme `zhuti`), with a volume 0..1.
class AudioSource {
public:
    AudioSource(std::string clip, bool loop) : clip_(std::move(clip)), loop_(loop) {}
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::string& clip() const { return clip_; }
    bool loop() const { return loop_; }

    float volume() const { return volume_; }
    void set_volume(float volume);

    void play();
    void stop();
    bool playing() const { return playing_; }

    /// The output every source plays through; null for silence. Not owned.
    static void set_output(AudioOutput* output);
    static AudioOutput* output();

private:
    std::string clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool playing_ = false;
};

}  // namespace pq::engine
