/*
 * Gates the game screen behind a stored consent. Waking up either shows the panel or asks for the
 * game scene straight away; the agree button stores the consent and takes the same way on.
 */
#include "app/shouye.hpp"

#include <string>

#include "app/ids.hpp"
#include "engine/scene_loader.hpp"
#include "ui/visibility.hpp"

namespace pq::app {

namespace {

// Looks a control up and insists on a button component, so even the consent panel's node needs
// one.
engine::Node& named(engine::Scene& scene, std::string_view name) {
    engine::Node* node = scene.find_node(name);
    if (!node || !node->button) {
        throw engine::SceneError("the home screen \"" + scene.name() + "\" has no button named \"" +
                                 std::string(name) + "\"");
    }
    return *node;
}

}  // namespace

shouye::shouye(engine::Scene& scene, const Settings& settings, Device device, LoadScene load_scene)
    : zhengce(named(scene, home::consent_panel)),
      tongyi(named(scene, home::agree_button)),
      jujue(named(scene, home::refuse_button)),
      yinsi(named(scene, home::privacy_link)),
      xieyi(named(scene, home::agreement_link)),
      settings_(settings),
      device_(device),
      load_scene_(std::move(load_scene)) {}

// Only the presence of the key counts; its value is never read.
void shouye::wake_up() {
    if (!device_.preferences.has_key(key)) {
        ui::Xianshi_dis(zhengce, 1);
        return;
    }
    ui::Xianshi_dis(zhengce, 0);
    load_scene_(game_scene);
}

void shouye::start() {
    yinsi.button->add_listener([this] { device_.platform.open_url(settings_.privacy_policy_url); });
    xieyi.button->add_listener([this] { device_.platform.open_url(settings_.user_agreement_url); });
    jujue.button->add_listener([this] { device_.platform.quit(); });
    tongyi.button->add_listener([this] {
        ui::Xianshi_dis(zhengce, 0);
        // The consent is written and saved before the game scene is asked for, so the next wake-up
        // finds the key and skips the panel.
        device_.preferences.set_string(key, "1");
        device_.preferences.save();
        load_scene_(game_scene);
    });
}

}  // namespace pq::app
