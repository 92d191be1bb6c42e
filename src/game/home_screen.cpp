/*
 * Wakes the home controller during construction, so a scene it requests then is pending before
 * `start()` is considered.
 */
#include "game/home_screen.hpp"

namespace pq::app {

HomeScreen::HomeScreen(std::unique_ptr<engine::Scene> scene, const Settings& settings, Device device,
                       shouye::LoadScene load_scene)
    : scene_(std::move(scene)), controller_(*scene_, settings, device, std::move(load_scene)) {
    controller_.wake_up();
}

}  // namespace pq::app
