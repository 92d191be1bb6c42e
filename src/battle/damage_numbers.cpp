#include "battle/damage_numbers.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/node.hpp"
#include "model/table_entry.hpp"
#include "net/utf8.hpp"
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

constexpr float digit_width = 0.6f;     ///< a digit's width, in font sizes
constexpr float backing_padding = 6.0f;  ///< on each side of the number

}  // namespace

std::unique_ptr<engine::Behaviour> sh_pp2::clone() const { return std::make_unique<sh_pp2>(); }

void sh_pp2::attach(engine::Node& owner, engine::Clock& clock) {
    tt_pre = &find_inside(owner, template_name);
    fuqinC = &find_inside(owner, container_name);
    if (!tt_pre->text) throw std::logic_error("the damage template of \"" + owner.name + "\" has no text");
    list_yanse.assign(colours.begin(), colours.end());

    // The lanes run from the name plate's top (or the slot's bottom) to the slot's top, in
    // the container's units; the container and the plate are the slot's own children.
    const engine::Node* plate = owner.find(name_plate_name);
    const float container_y = fuqinC->parent() == &owner ? fuqinC->position.y : 0.0f;
    const float bottom = plate != nullptr && plate->parent() == &owner ? plate->position.y + plate->size.y / 2
                                                                        : -owner.size.y / 2;
    const float top = owner.size.y / 2;
    slot_width_ = owner.size.x;
    lowest_ = bottom - container_y;
    lane_height_ = std::max(0.0f, (top - bottom) / static_cast<float>(most_shown));
    largest_font_ = std::max(DamageNumberTimeline::smallest_font_size,
                             static_cast<int>(lane_height_ - DamageNumberTimeline::lane_rise));
    tick_ = clock.on_fixed([this] { FixedUpdate(); });
}

void sh_pp2::text_dis_f2(std::string_view str, int /*tsz*/, int ys) {
    if (fuqinC == nullptr) return;  // not yet on a live slot
    const engine::Color* colour = model::table_entry(list_yanse, ys);
    const engine::Color chosen = colour != nullptr ? *colour : list_yanse.front();

    // Every lane taken: the oldest number makes way.
    if (up_.size() >= most_shown) retire(up_.back());
    std::size_t n = 0;
    while (n < texts_list.size() && opacity_of(*texts_list[n]) != 0.0f) ++n;
    if (n == texts_list.size()) {
        if (texts_list.size() >= most_numbers) return;
        // Every number is up: a new copy starts in the template's own state.
        texts_list.push_back(&fuqinC->add_child(tt_pre->clone()));
        js_list.push_back(0);
    }
    engine::Node& entry = *texts_list[n];
    js_list[n] = 0;
    entry.text->text = std::string(str);
    entry.text->color = chosen;
    ui::Xianshi_text_dis(entry, 1);
    up_.insert(up_.begin(), n);
    for (std::size_t lane = 0; lane < up_.size(); ++lane) place(up_[lane], lane, js_list[up_[lane]]);
}

void sh_pp2::retire(std::size_t n) {
    engine::Node& entry = *texts_list[n];
    ui::Xianshi_text_dis(entry, 0);
    entry.text->font_size = DamageNumberTimeline::rest_font_size;
    js_list[n] = 0;
    std::erase(up_, n);
}

void sh_pp2::place(std::size_t n, std::size_t lane, std::int32_t c) {
    using T = DamageNumberTimeline;
    engine::Node& entry = *texts_list[n];
    const float progress = static_cast<float>(std::min(c, T::hold_from)) / static_cast<float>(T::hold_from);
    const float box = lane_height_ - T::lane_rise;
    const float bottom = lowest_ + lane_height_ * static_cast<float>(lane) + T::lane_rise * progress;
    const int font = T::smallest_font_size + static_cast<int>(static_cast<float>(largest_font_ - T::smallest_font_size) * progress);
    // The backing is as wide as the number: it keeps the digits readable over any figure
    // without hiding more of the fighter than they need.
    const float width = static_cast<float>(net::utf8_length(entry.text->text)) * static_cast<float>(font) * digit_width +
                        2 * backing_padding;
    entry.size = {std::min(width, slot_width_), box};
    entry.position = {0, bottom + box / 2};
    entry.text->font_size = font;
}

void sh_pp2::FixedUpdate() {
    using T = DamageNumberTimeline;
    // From the oldest: retiring one does not move those still to be looked at.
    for (std::size_t lane = up_.size(); lane-- > 0;) {
        const std::size_t n = up_[lane];
        std::int32_t& c = js_list[n];
        if (opacity_of(*texts_list[n]) != 1.0f) {
            std::erase(up_, n);  // hidden from outside: its lane is free
            continue;
        }
        if (c >= T::vanish_from) {
            retire(n);
        } else if (c >= T::hold_from) {
            ++c;
        } else {
            ++c;
            place(n, lane, c);
        }
    }
}

}  // namespace pq::battle
