#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/behaviour.hpp"
#include "engine/clock.hpp"
#include "engine/color.hpp"

namespace pq::battle {

/// The timeline of one damage number, in fixed ticks: it rises and grows for 31 ticks,
/// holds for 10 and disappears on the 42nd.
struct DamageNumberTimeline {
    static constexpr std::int32_t hold_from = 31;
    static constexpr std::int32_t vanish_from = 41;
    static constexpr int smallest_font_size = 24;  ///< the size a number appears with
    static constexpr int rest_font_size = 20;      ///< the size a number is left with when it vanishes
    static constexpr float lane_rise = 6;          ///< how far a number rises within its lane
};

/// The floating damage numbers of one fighter slot. Numbers are pooled labels inside the
/// slot's number container: a hidden one is reused before a new copy of the template is
/// made, up to `most_numbers`.
///
/// So that fast hits stay readable, at most `most_shown` numbers of a slot are up at
/// once, stacked in lanes from just above the slot's name plate to the slot's top edge:
/// the newest in the lowest lane, the others moving up one lane as a new one comes, and
/// the oldest giving way when all lanes are taken. Numbers therefore never overlap, never
/// cover the name plate and never leave the slot (so they cannot reach a neighbour's name
/// plate or the area title above the battlefield); their font is sized to the lane.
class sh_pp2 final : public engine::Behaviour {
public:
    static constexpr std::string_view type_name = "sh_pp2";
    static constexpr std::string_view template_name = "damage_template";   ///< inside the slot
    static constexpr std::string_view container_name = "damage_numbers";   ///< inside the slot
    static constexpr std::string_view name_plate_name = "name_plate";     ///< inside the slot
    static constexpr std::size_t most_numbers = 64;
    static constexpr std::size_t most_shown = 3;

    /// Number colours: 0 white (a plain hit), 1 green (spell damage, healing), 2 red (a critical).
    static constexpr std::array<engine::Color, 3> colours{
        engine::Color{1, 1, 1, 1}, engine::Color{0.2509804f, 0.99215686f, 0, 1}, engine::Color{1, 0, 0, 1}};

    engine::Node* tt_pre = nullptr;  ///< the template a new number is copied from
    engine::Node* fuqinC = nullptr;  ///< where the numbers are placed
    std::vector<engine::Node*> texts_list;  ///< the pool of number labels
    std::vector<std::int32_t> js_list;      ///< one tick counter per pool entry, same order
    std::vector<engine::Color> list_yanse;  ///< `colours`, filled when the component starts

    std::string_view type() const override { return type_name; }
    std::unique_ptr<engine::Behaviour> clone() const override;
    /// Finds the template and the container inside the slot; a slot without them is a
    /// broken scene and throws std::logic_error naming it.
    void attach(engine::Node& owner, engine::Clock& clock) override;

    /// Shows `str` in colour `ys` (an index into `list_yanse`; one outside it shows white)
    /// in the lowest lane. `tsz` is always 1, which starts every number at horizontal offset 0.
    void text_dis_f2(std::string_view str, int tsz, int ys);

    /// One fixed tick: every shown number rises, holds or vanishes.
    void FixedUpdate();

    /// The lanes' height, in the container's units; each lane holds one number.
    float lane_height() const { return lane_height_; }
    /// The largest font a number reaches: what fits its lane.
    int largest_font_size() const { return largest_font_; }

private:
    /// Hides pool entry `n` and frees its lane.
    void retire(std::size_t n);
    /// Places pool entry `n`, in lane `lane`, at counter `c`.
    void place(std::size_t n, std::size_t lane, std::int32_t c);

    engine::Clock::Subscription tick_;
    std::vector<std::size_t> up_;  ///< the pool entries shown, newest (lowest lane) first
    float lowest_ = 0;             ///< the bottom of the lowest lane, in the container's units
    float lane_height_ = 0;
    float slot_width_ = 0;
    int largest_font_ = 0;
};

}  // namespace pq::battle
