/*
 * Steps the UI scale from one button. The class holds no copy of the scale: a tap reads the
 * preference, stores the next value, has the platform scale the window and updates the caption.
 * The button is looked up when the wiring step runs, and next_scale() needs that to have happened.
 */
#include "app/ui_scale_setting.hpp"

#include "app/denglu.hpp"
#include "app/ids.hpp"
#include "engine/scene_loader.hpp"
#include "engine/ui_scale.hpp"

namespace pq::app {

using engine::UiScale;

UiScaleSetting::UiScaleSetting(denglu& controller) : controller_(controller) {
    controller_.wiring.at(WiringStep::arry_button3, [this] {
        button_ = controller_.scene.find_node(ui_scale_button_name);
        if (button_ == nullptr)
            throw engine::SceneError("the game screen has no \"" + std::string(ui_scale_button_name) + "\"");
        controller_.on_click(*button_, std::string(ui_scale_button_name), [this] { next_scale(); });
        show(percent());
    });
}

int UiScaleSetting::percent() const {
    // A missing preference reads as the first choice, and a stored one passes through valid()
    // before use.
    return UiScale::valid(controller_.device.preferences.get_int(UiScale::preference_key, UiScale::percents.front()));
}

void UiScaleSetting::next_scale() {
    const int chosen = UiScale::next(percent());
    engine::Preferences& preferences = controller_.device.preferences;
    preferences.set_int(UiScale::preference_key, chosen);
    preferences.save();
    controller_.device.platform.scale_window(UiScale::factor(chosen));
    show(chosen);
}

void UiScaleSetting::show(int percent) {
    if (engine::Text* caption = button_->text_in(0))
        caption->text = std::string(caption_prefix) + std::string(UiScale::caption(percent));
}

}  // namespace pq::app
