/*
 * Wires the game screen's consent dialog and remembers its acceptance in the preferences. Refusing
 * asks the platform to quit and stores nothing.
 */
#include "app/consent_dialog.hpp"

#include "app/denglu.hpp"
#include "app/ids.hpp"
#include "ui/visibility.hpp"

namespace pq::app {

ConsentDialog::ConsentDialog(denglu& controller) : controller_(controller) {
    controller_.wiring.at(WiringStep::arry_button, [this] {
        controller_.on_click(consent_accept_button, [this] { accept(); }, Sound::silent);
        controller_.on_click(consent_refuse_button, [this] { controller_.device.platform.quit(); });
        controller_.on_click(privacy_link, [this] {
            controller_.device.platform.open_url(controller_.settings.privacy_policy_url);
        });
        controller_.on_click(agreement_link, [this] {
            controller_.device.platform.open_url(controller_.settings.user_agreement_url);
        });
    });
}

void ConsentDialog::restore() {
    // Only the key's presence counts, not its value.
    if (controller_.device.preferences.has_key(key)) ui::Xianshi_dis(controller_.at(consent_dialog), 0);
}

void ConsentDialog::accept() {
    ui::Xianshi_dis(controller_.at(consent_dialog), 0);
    controller_.device.preferences.set_string(key, "1");
    // Saved at once, so the acceptance does not depend on a later save.
    controller_.device.preferences.save();
}

}  // namespace pq::app
