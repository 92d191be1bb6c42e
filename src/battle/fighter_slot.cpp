/*
 * Resolves a fighter slot's parts on each call, by position for labels and images and by type for
 * behaviours, so nothing is cached and a returned reference belongs to the slot's node tree.
 */
#include "battle/fighter_slot.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ui/parts_of.hpp"

namespace pq::battle {

namespace {

// The animator sits on the same node as the image, so the image's position finds both.
engine::Animator& animator_of(engine::Node& slot, std::size_t image) {
    engine::Node& holder = ui::picture_node(slot, image);
    if (!holder.animator)
        throw std::logic_error("image " + std::to_string(image) + " of \"" + slot.name + "\" has no animator");
    return *holder.animator;
}

// B must provide type_name, which the error message uses to say what the slot lacks.
template <class B>
B& component(engine::Node& slot) {
    B* found = slot.behaviour<B>();
    if (found == nullptr)
        throw std::logic_error("fighter slot \"" + slot.name + "\" has no " + std::string(B::type_name));
    return *found;
}

}  // namespace

engine::Text& FighterSlot::name() const { return ui::label(slot_, name_label); }
engine::Image& FighterSlot::plate() const { return ui::picture(slot_, plate_image); }
engine::Animator& FighterSlot::figure() const { return animator_of(slot_, figure_image); }
engine::Animator& FighterSlot::effect() const { return animator_of(slot_, effect_image); }

// The bar takes a fraction, not points: 1.2 fills it completely and -0.1 empties it.
void FighterSlot::set_health(float fraction) const {
    ui::picture(slot_, health_image).fill_amount = std::clamp(fraction, 0.0f, 1.0f);
}

// Reads back the bar itself, so the result is the clamped value.
float FighterSlot::health() const { return ui::picture(slot_, health_image).fill_amount; }

sh_pp2& FighterSlot::numbers() const { return component<sh_pp2>(slot_); }
hong_bai& FighterSlot::pulse() const { return component<hong_bai>(slot_); }
jianyin& FighterSlot::fade() const { return component<jianyin>(slot_); }

}  // namespace pq::battle
