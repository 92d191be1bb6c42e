// Prints where the game screen's sign-in button is in a window of the given size, as
// "X Y" in window pixels, so a script can click it:
//
//     panelquest-bench-sign-in-point 540 960
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "app/ids.hpp"
#include "battle/behaviours.hpp"
#include "app/shouye.hpp"
#include "engine/layout.hpp"
#include "engine/placement.hpp"
#include "engine/scene_loader.hpp"
#include "render/viewport.hpp"
#include "ui/behaviours.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    try {
        pq::engine::BehaviourFactory behaviours;
        pq::ui::add_behaviours(behaviours);
        pq::battle::add_behaviours(behaviours);
        pq::engine::Clock clock;
        const auto scenes = std::filesystem::path(PQ_ASSET_DIR) / "scenes";
        auto scene = pq::engine::SceneLoader(scenes, behaviours).load(std::string(pq::app::shouye::game_scene), clock);
        pq::engine::arrange(scene->root());
        const pq::engine::Box box = pq::engine::place(scene->at(pq::app::sign_in_button)).box;
        const auto rect = pq::render::Viewport::fit(std::atoi(argv[1]), std::atoi(argv[2])).to_pixels(box);
        std::printf("%d %d\n", static_cast<int>(rect.x + rect.w / 2), static_cast<int>(rect.y + rect.h / 2));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
