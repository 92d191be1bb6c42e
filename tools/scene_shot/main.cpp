// Draws a scene file to a PNG, so a scene author can see a panel without running the game:
//
//     panelquest-scene-shot zhuye out.png arry_image:0 arry_button3:29
//
// Each ARRAY:INDEX argument shows that control (as the game's show operation does) and each
// -ARRAY:INDEX hides it, in order, before the picture is taken; every other control keeps the
// state its file gives it.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "battle/behaviours.hpp"
#include "engine/scene_loader.hpp"
#include "render/screenshot.hpp"
#include "ui/behaviours.hpp"
#include "ui/visibility.hpp"

namespace {

pq::engine::Control parse_control(const std::string& arg) {
    const auto colon = arg.find(':');
    const auto array = pq::engine::control_array_from_string(arg.substr(0, colon));
    if (colon == std::string::npos || !array) throw std::invalid_argument("not ARRAY:INDEX: " + arg);
    return {*array, std::stoi(arg.substr(colon + 1))};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SCENE OUT.png [[-]ARRAY:INDEX ...]\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path assets = PQ_ASSET_DIR;
        pq::engine::BehaviourFactory behaviours;
        pq::ui::add_behaviours(behaviours);
        pq::battle::add_behaviours(behaviours);
        pq::engine::Clock clock;
        auto scene = pq::engine::SceneLoader(assets / "scenes", behaviours).load(argv[1], clock);
        for (int i = 3; i < argc; ++i) {
            const std::string arg = argv[i];
            const bool hide = arg.starts_with('-');
            pq::ui::Xianshi_dis(scene->at(parse_control(hide ? arg.substr(1) : arg)), hide ? 0 : 1);
        }
        pq::render::RenderSettings settings;
        settings.images.folder = assets / "images";
        pq::render::save_png(scene->root(), settings.window, argv[2], settings);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
