#pragma once

#include <memory>

#include "app/shouye.hpp"
#include "game/screen.hpp"

namespace pq::app {

/// The home scene with its controller; woken up as soon as it is made.
class HomeScreen final : public Screen {
public:
    static constexpr std::string_view scene_name = "shouye";

    HomeScreen(std::unique_ptr<engine::Scene> scene, const Settings& settings, Device device,
               shouye::LoadScene load_scene);

    engine::Scene& scene() override { return *scene_; }
    void start() override { controller_.start(); }
    shouye& controller() { return controller_; }

private:
    std::unique_ptr<engine::Scene> scene_;
    shouye controller_;
};

}  // namespace pq::app
