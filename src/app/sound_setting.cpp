/*
 * Keeps two volumes, the click sound (anniu) and the music (zhuti), in step with one stored number
 * and one icon. The click volume alone decides whether sound counts as on, and it is the value
 * that gets stored.
 */
#include "app/sound_setting.hpp"

#include "app/denglu.hpp"
#include "app/ids.hpp"

namespace pq::app {

SoundSetting::SoundSetting(denglu& controller) : controller_(controller) {
    controller_.wiring.at(WiringStep::arry_button3, [this] { controller_.on_click(sound_switch, [this] { switch_sound(); }); });
}

void SoundSetting::restore() {
    engine::Preferences& preferences = controller_.device.preferences;
    std::string_view icon = icon_off;
    if (preferences.has_key(key)) {
        // Both volumes take the stored number, so a stored 0 keeps the two silent.
        const float volume = preferences.get_float(key, 1.0f);
        controller_.anniu.set_volume(volume);
        controller_.zhuti.set_volume(volume);
        if (controller_.anniu.volume() != 0.0f) icon = icon_on;
    } else {
        controller_.anniu.set_volume(0.0f);
        controller_.zhuti.set_volume(0.0f);
        preferences.set_float(key, 1.0f);
        preferences.save();
    }
    show_icon(icon);
    // The music is started even at volume 0, because switch_sound() only changes volumes and never
    // starts playback.
    controller_.zhuti.play();
}

void SoundSetting::switch_sound() {
    std::string_view icon;
    if (controller_.anniu.volume() != 0.0f) {
        controller_.anniu.set_volume(0.0f);
        controller_.zhuti.set_volume(0.0f);
        icon = icon_off;
    } else {
        controller_.anniu.set_volume(1.0f);
        controller_.zhuti.set_volume(music_when_switched_on);
        icon = icon_on;
    }
    show_icon(icon);
    engine::Preferences& preferences = controller_.device.preferences;
    // Stores 0 or 1, never the music's 0.25.
    preferences.set_float(key, controller_.anniu.volume());
    preferences.save();
}

void SoundSetting::show_icon(std::string_view icon) {
    // Without an image at index 0 the icon is simply left alone.
    if (engine::Image* image = controller_.at(sound_icon).image_in(0)) controller_.set_sprite(*image, icon);
}

}  // namespace pq::app
