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

/// The timeline of one damage number, in fixed ticks: it rises for 31 ticks, holds for 10
/// and disappears on the 42nd.
struct DamageNumberTimeline {
    static constexpr std::int32_t hold_from = 31;
    static constexpr std::int32_t vanish_from = 41;
    static constexpr int base_font_size = 15;
    static constexpr float font_growth_per_tick = 1.2f;
    static constexpr int rest_font_size = 20;  ///< the size a number is left with when it vanishes
    static constexpr float start_height = 5;
};

/// The floating damage numbers of one fighter slot. Numbers are pooled labels inside the
/// slot's number container: a hidden one is reused before a new copy of the template is
/// made, so the pool is as large as the most numbers ever up at once on this slot, up to
/// `most_numbers`; a number beyond those, which only a flood of targets can ask for, is
/// not shown.
class sh_pp2 final : public engine::Behaviour {
public:
    static constexpr std::string_view type_name = "sh_pp2";
    static constexpr std::string_view template_name = "damage_template";   ///< inside the slot
    static constexpr std::string_view container_name = "damage_numbers";   ///< inside the slot
    static constexpr std::size_t most_numbers = 64;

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

    /// Shows `str` in colour `ys` (an index into `list_yanse`; one outside it shows white).
    /// `tsz` is always 1, which starts every number at horizontal offset 0.
    void text_dis_f2(std::string_view str, int tsz, int ys);

    /// One fixed tick: every shown number rises, holds or vanishes.
    void FixedUpdate();

private:
    engine::Clock::Subscription tick_;
};

}  // namespace pq::battle
