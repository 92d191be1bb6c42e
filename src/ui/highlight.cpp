/*
 * Recolours or toggles the entries of a button row so that one stands out.
 */
#include "ui/highlight.hpp"

#include <cstdint>

#include "ui/visibility.hpp"

namespace pq::ui {

void heibai(engine::Node& but, bool sz) {
    // A button without an image or a label skips that part.
    if (engine::Image* background = but.image_in(0)) background->color = sz ? not_chosen_background : chosen_background;
    if (engine::Text* caption = but.text_in(0)) caption->color = sz ? not_chosen_caption : chosen_caption;
}

void heibai_sz(std::span<engine::Node* const> butsz, int sz) {
    // -1 becomes 4294967295, which matches no index of a real row. Null entries are skipped but
    // keep their place in the numbering.
    const auto chosen = static_cast<std::uint32_t>(sz);
    for (std::size_t i = 0; i < butsz.size(); ++i)
        if (butsz[i] != nullptr) heibai(*butsz[i], i != chosen);
}

void heibai_image_sz(std::span<engine::Node* const> butsz, int sz) {
    const auto chosen = static_cast<std::uint32_t>(sz);
    for (std::size_t i = 0; i < butsz.size(); ++i)
        if (butsz[i] != nullptr) Xianshi_image_dis(*butsz[i], i == chosen ? 1 : 0);
}

}  // namespace pq::ui
