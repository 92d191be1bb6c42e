/*
 * Shows a rolled treasure beside the worn one and, for a chest just opened, settles whether the
 * discard countdown starts. An opening reply passes through read(), draw(), decide() and
 * shake_chest(), and its new item then goes into the history. The handler set on the shaker during
 * wiring shows the front entry of list_baoxiang once the shake is over. A repeated comparison is
 * drawn and shown at once, with no decision, shake or history entry.
 */
#include "chest/comparison.hpp"

#include <stdexcept>
#include <string>

#include "app/denglu.hpp"
#include "chest/chest_history.hpp"
#include "chest/countdowns.hpp"
#include "chest/ids.hpp"
#include "chest/keep_rule.hpp"
#include "model/bonus_tables.hpp"
#include "model/decode_error.hpp"
#include "model/table_entry.hpp"
#include "net/wire.hpp"
#include "ui/effects/camera_shaker.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::chest {

namespace {

// On each card, depth-first after its own caption.
constexpr std::size_t title_label = 1;
// The card's labels run 0 caption, 1 title, 2 to 6 statistics, 7 to 11 effects. These constants
// must move together when a label is added to the card.
constexpr std::size_t first_stat_label = 2;
constexpr std::size_t first_effect_label = 7;
constexpr std::size_t effect_labels = 5;

void blank(engine::Node& card, std::size_t first, std::size_t count) {
    for (std::size_t k = first; k < first + count; ++k) ui::set_label(card, k, "");
}

/// Each effect by name on the label of its place in the list; empty places, places past
/// the fifth and numbers without a name leave their label blank.
void draw_effects(engine::Node& card, const model::TreasureItem& item) {
    // The loop skips empty places and unnamed numbers, so without this the previous item's effects
    // would still show there.
    blank(card, first_effect_label, effect_labels);
    for (std::size_t l = 0; l < item.effects.size() && l < effect_labels; ++l) {
        if (!item.effects[l]) continue;
        if (const auto* name = model::table_entry(model::tables::baoxiang_texiao_sz, *item.effects[l]))
            ui::set_label(card, first_effect_label + l, std::string(*name));
    }
}

// Throws where no title can be made, which lets draw() give up before it has changed a label.
std::string title_of(const model::TreasureItem& item, std::string_view which) {
    if (std::optional<std::string> title = model::treasure_title(item)) return *std::move(title);
    throw std::out_of_range("the " + std::string(which) + " item's quality " + net::render_int(item.quality) +
                            " or trigram " + net::render_int(item.trigram) + " lies outside its table");
}

}  // namespace

Comparison::Comparison(app::denglu& controller, Countdowns& countdowns, ChestHistory& history)
    : controller_(controller), countdowns_(countdowns), history_(history) {
    controller_.wiring.at(app::WiringStep::arry_button3, [this] {
        auto* shaker = controller_.at(chest_button).behaviour<ui::effects::CameraShaker>();
        // Fails at wiring time, since without the shaker nothing would announce the end of the
        // shake after an opening.
        if (shaker == nullptr) throw std::logic_error("the chest button has no CameraShaker to shake it");
        shaker->on_shake_end = [this] {
            if (!controller_.globe.list_baoxiang.empty()) ui::Xianshi_dis(*controller_.globe.list_baoxiang.front(), 1);
        };
        controller_.on_click(comparison_panel, [this] { ui::Xianshi_dis(controller_.at(comparison_panel), 0); });
    });
    controller_.on_reply("kai_baoxiang", [this](const net::Parts& parts) { kai_baoxiang(parts); });
    controller_.on_reply("kai_baoxiang2", [this](const net::Parts& parts) { kai_baoxiang2(parts); });
}

std::string_view Comparison::arrow(int fresh, std::optional<int> worn) {
    // Fresh 12 against worn 10 points up, 8 against 10 points down, and 10 against 10 gives an
    // empty string, so the caption ends with the number.
    if (!worn || fresh > *worn) return up_arrow;
    return fresh == *worn ? std::string_view() : down_arrow;
}

Comparison::Pair Comparison::read(const net::Parts& parts) {
    const net::Parts items(parts.at(1), net::item_separator, "item");
    Pair pair{model::decode_treasure(items.at(0)), std::nullopt};
    // An empty second piece means nothing is worn. It must not reach the decoder, and worn stays
    // nullopt, which draw() and decide() test for.
    if (!items.at(1).empty()) pair.worn = model::decode_treasure(items.at(1));
    return pair;
}

void Comparison::kai_baoxiang(const net::Parts& parts) {
    // The order matters: an item that cannot be read or titled throws here or in draw(), before a
    // countdown starts, the chest shakes or the history grows. The new item is moved away last
    // because draw() and decide() still read it.
    Pair pair = read(parts);
    draw(pair);
    decide(pair);
    shake_chest();
    history_.remember(std::move(pair.fresh));
}

void Comparison::kai_baoxiang2(const net::Parts& parts) {
    draw(read(parts));
    ui::Xianshi_dis(controller_.at(comparison_panel), 1);
}

void Comparison::draw(const Pair& pair) {
    // Both titles first: an item outside the tables draws nothing at all.
    const std::string fresh_title = title_of(pair.fresh, "new");
    const std::optional<std::string> worn_title =
        pair.worn ? std::optional(title_of(*pair.worn, "worn")) : std::nullopt;

    engine::Node& fresh_card = controller_.at(new_item_card);
    ui::set_label(fresh_card, title_label, fresh_title);
    for (std::size_t s = 0; s < model::TreasureItem::stat_count; ++s) {
        const int value = pair.fresh.stats[s];
        const std::optional<int> worn = pair.worn ? std::optional(pair.worn->stats[s]) : std::nullopt;
        ui::set_label(fresh_card, first_stat_label + s,
                      std::string(model::treasure_stat_captions[s]) + net::render_int(value) + std::string(arrow(value, worn)));
    }
    draw_effects(fresh_card, pair.fresh);

    engine::Node& worn_card = controller_.at(worn_item_card);
    // Blanked before the early return below, so that a card filled by an earlier comparison does
    // not go on showing an item when nothing is worn.
    blank(worn_card, first_effect_label, effect_labels);
    blank(worn_card, first_stat_label, model::TreasureItem::stat_count);
    blank(worn_card, title_label, 1);
    if (!pair.worn) return;
    ui::set_label(worn_card, title_label, *worn_title);
    for (std::size_t s = 0; s < model::TreasureItem::stat_count; ++s)
        ui::set_label(worn_card, first_stat_label + s,
                      std::string(model::treasure_stat_captions[s]) + net::render_int(pair.worn->stats[s]));
    draw_effects(worn_card, *pair.worn);
}

void Comparison::decide(const Pair& pair) {
    // With nothing worn there is nothing to weigh the new item against: the player decides.
    if (!pair.worn) return;
    // Either an effect worth keeping or a discard setting of Countdowns::never leaves the choice
    // to the player. That setting has to be caught here, as start_discard() would count its 10000
    // seconds like any other number.
    if (worth_keeping(pair.fresh, thresholds_of(controller_.globe)) || controller_.globe.sz_fq == Countdowns::never)
        ui::set_label(controller_.at(choice_countdown_label), 0, std::string(waiting_for_player));
    else
        countdowns_.start_discard();
}

void Comparison::shake_chest() {
    // Wiring has already insisted on the shaker; setting isEnable starts the shake whose end shows
    // the panel.
    if (auto* shaker = controller_.at(chest_button).behaviour<ui::effects::CameraShaker>()) shaker->isEnable = true;
}

}  // namespace pq::chest
