#pragma once

#include <functional>
#include <string_view>

#include "app/device.hpp"
#include "app/settings.hpp"
#include "engine/scene.hpp"

namespace pq::app {

/// The home screen's controller: asks once for consent to the privacy policy and the user
/// agreement, remembered under "yinsi2", then opens the game screen "zhuye". Its buttons
/// play no click sound. Refusing quits and stores nothing, so the question comes again.
class shouye {
public:
    static constexpr std::string_view key = "yinsi2";
    static constexpr std::string_view game_scene = "zhuye";

    using LoadScene = std::function<void(std::string_view name)>;

    /// Finds its five controls by name; throws engine::SceneError when one is missing.
    shouye(engine::Scene& scene, const Settings& settings, Device device, LoadScene load_scene);

    /// Shows the consent panel, or, once accepted, opens the game screen at once.
    void wake_up();
    /// Attaches the buttons' actions.
    void start();

    engine::Node& zhengce;  ///< the consent panel
    engine::Node& tongyi;   ///< agree
    engine::Node& jujue;    ///< refuse
    engine::Node& yinsi;    ///< the privacy policy
    engine::Node& xieyi;    ///< the user agreement

private:
    const Settings& settings_;
    Device device_;
    LoadScene load_scene_;
};

}  // namespace pq::app
