#include "battle/damage_numbers.hpp"

#include <stdexcept>
#include <string>

#include "engine/node.hpp"
#include "model/table_entry.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {

namespace {

engine::Node& find_inside(engine::Node& owner, std::string_view name) {
    engine::Node* found = owner.find(name);
    if (found == nullptr || found == &owner)
        throw std::logic_error("fighter slot \"" + owner.name + "\" has no \"" + std::string(name) + "\"");
    return *found;
}

float opacity_of(engine::Node& node) { return node.canvas_group().opacity; }

}  // namespace

std::unique_ptr<engine::Behaviour> sh_pp2::clone() const { return std::make_unique<sh_pp2>(); }

void sh_pp2::attach(engine::Node& owner, engine::Clock& clock) {
    tt_pre = &find_inside(owner, template_name);
    fuqinC = &find_inside(owner, container_name);
    if (!tt_pre->text) throw std::logic_error("the damage template of \"" + owner.name + "\" has no text");
    list_yanse.assign(colours.begin(), colours.end());
    tick_ = clock.on_fixed([this] { FixedUpdate(); });
}

void sh_pp2::text_dis_f2(std::string_view str, int /*tsz*/, int ys) {
    if (fuqinC == nullptr) return;  // not yet on a live slot
    const engine::Color* colour = model::table_entry(list_yanse, ys);
    const engine::Color chosen = colour != nullptr ? *colour : list_yanse.front();
    const engine::Vec2 start{0, 0};

    for (std::size_t n = 0; n < texts_list.size(); ++n) {
        engine::Node& entry = *texts_list[n];
        if (opacity_of(entry) != 0.0f) continue;
        js_list[n] = 0;
        entry.text->text = std::string(str);
        entry.position = start;
        entry.text->color = chosen;
        ui::Xianshi_text_dis(entry, 1);
        return;
    }
    if (texts_list.size() >= most_numbers) return;
    // Every number is up: a new copy starts in the template's own state.
    engine::Node& entry = fuqinC->add_child(tt_pre->clone());
    entry.text->text = std::string(str);
    entry.position = start;
    entry.text->color = chosen;
    texts_list.push_back(&entry);
    js_list.push_back(0);
}

void sh_pp2::FixedUpdate() {
    using T = DamageNumberTimeline;
    for (std::size_t n = 0; n < texts_list.size(); ++n) {
        engine::Node& entry = *texts_list[n];
        std::int32_t& c = js_list[n];
        if (opacity_of(entry) != 1.0f) continue;
        if (c >= T::vanish_from) {
            ui::Xianshi_text_dis(entry, 0);
            entry.text->font_size = T::rest_font_size;
            c = 0;
        } else if (c >= T::hold_from) {
            ++c;
        } else {
            ++c;
            // Later entries of the pool rise faster, so numbers landing together part.
            const float rise = static_cast<float>(n + 2) * static_cast<float>(c) + T::start_height;
            entry.position = {entry.position.x, rise};
            entry.text->font_size = T::base_font_size + static_cast<int>(static_cast<float>(c) * T::font_growth_per_tick);
        }
    }
}

}  // namespace pq::battle
