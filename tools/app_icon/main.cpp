// Draws the program's icon from the game's own picture rules, at the sizes a desktop asks
// for, into an icon theme's layout:
//
//     panelquest-icon assets/images/generated.json icons net.panelquest.Panelquest 16 32 48
//
// writes icons/16x16/apps/net.panelquest.Panelquest.png and so on. Each size is drawn at
// that size, not scaled down from a large one, so small icons stay sharp.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "render/font_library.hpp"
#include "render/offscreen.hpp"
#include "render/sprite_generator.hpp"
#include "render/sprite_rules.hpp"

namespace {

constexpr const char* icon_rule = "app_icon";

int parse_size(const std::string& text) {
    std::size_t used = 0;
    const int size = std::stoi(text, &used);
    if (used != text.size() || size < 8 || size > 1024) throw std::invalid_argument("not an icon size: " + text);
    return size;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s RULES.json OUT_DIR ICON_NAME SIZE...\n", argv[0]);
        return 2;
    }
    try {
        const auto rules = pq::render::SpriteRules::load(argv[1]);
        auto recipe = rules.match(icon_rule);
        if (!recipe) throw std::runtime_error(std::string(argv[1]) + " has no rule \"" + icon_rule + "\"");
        pq::render::FontLibrary fonts(pq::render::FontSettings{});
        pq::render::SpriteGenerator generator(fonts);
        for (int i = 4; i < argc; ++i) {
            const int size = parse_size(argv[i]);
            recipe->size = {size, size};
            const auto sprite = generator.generate(*recipe);
            const std::string edge = std::to_string(size);
            const auto folder = std::filesystem::path(argv[2]) / (edge + "x" + edge) / "apps";
            std::filesystem::create_directories(folder);
            pq::render::write_png(sprite.surface.get(), folder / (std::string(argv[3]) + ".png"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "panelquest-icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
