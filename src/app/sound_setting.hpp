#pragma once

#include <string_view>

namespace pq::app {

class denglu;

/// The sound: restored at wake-up from the preference "sound" and switched on or off by
/// the sound button. The first start is silent and stores 1.0, so every later start plays
/// at full volume until the player switches it off.
class SoundSetting {
public:
    static constexpr std::string_view key = "sound";
    static constexpr std::string_view icon_on = "openS";
    static constexpr std::string_view icon_off = "closeS";
    static constexpr float music_when_switched_on = 0.25f;

    explicit SoundSetting(denglu& controller);

    /// Wake-up: both volumes from the preference (or silence and 1.0 stored on a first
    /// start), then the icon.
    void restore();

    /// The sound button: off when the click sound is on, else click 1 and music 0.25;
    /// stores the click volume.
    void switch_sound();

private:
    void show_icon(std::string_view icon);

    denglu& controller_;
};

}  // namespace pq::app
