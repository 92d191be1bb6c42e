/*
 * Runs the bottom menu as a small state machine around the selected entry. A click plays the sound
 * and goes through the selection step, which either closes the bar or hides the panels and
 * repaints all buttons; after an opening, the entry's own panel and callback follow. Close buttons
 * take a shorter path that puts the bar to rest and hides their panel. The node lists must be
 * built before hiding and repainting have any effect, and wiring must come before any click.
 */
#include "ui/menu_bar.hpp"

#include <stdexcept>

#include "ui/highlight.hpp"
#include "ui/ids.hpp"
#include "ui/visibility.hpp"

namespace pq::ui {

namespace {

constexpr std::array<const engine::ControlId*, MenuBar::entry_count> bar_buttons{
    &ids::menu_backpack, &ids::menu_dungeon, &ids::menu_skins, &ids::menu_artifacts, &ids::menu_heroes};

// Hidden on each selection. The rebirth panel is absent, so selecting an entry leaves it as it is.
constexpr std::array<const engine::ControlId*, 6> bar_panels{
    &ids::items_panel,  &ids::equipment_panel, &ids::dungeon_panel,
    &ids::skins_panel, &ids::artifacts_panel, &ids::heroes_panel};

struct CloseButton {
    const engine::ControlId* button;
    const engine::ControlId* panel;
};

constexpr std::array<CloseButton, 7> close_buttons{{
    {&ids::close_rebirth, &ids::rebirth_panel},
    {&ids::close_heroes, &ids::heroes_panel},
    {&ids::close_artifacts, &ids::artifacts_panel},
    {&ids::close_skins, &ids::skins_panel},
    {&ids::close_dungeon, &ids::dungeon_panel},
    {&ids::close_items, &ids::items_panel},
    {&ids::close_equipment, &ids::equipment_panel},
}};

// Background and icon names of the looks that do not come from the entry's own tables.
constexpr std::string_view background_resting = "down";
constexpr std::string_view background_selected = "down_y";
constexpr std::string_view icon_selected = "tuichuX";
constexpr engine::Color icon_tint = engine::Color::grey(1.0f);
constexpr engine::Color icon_tint_dimmed = engine::Color::grey(0.39607844f);  // 101 of 255

// Calling an empty std::function would throw, so unfilled callbacks are skipped here.
void run(const std::function<void()>& step) {
    if (step) step();
}

// A control without a button stops the wiring with an error naming it, instead of leaving a dead
// control.
engine::Button& button_of(engine::Node& node, const engine::ControlId& id) {
    if (!node.button) throw std::logic_error(std::string(id.name) + " (" + to_string(id.control) + ") has no button");
    return *node.button;
}

}  // namespace

MenuBar::MenuBar(engine::Scene& scene, const engine::SpriteCatalog& sprites) : scene_(scene), sprites_(sprites) {}

// Clearing first lets the lists be rebuilt without duplicates. The order matters: a button's
// position in its list is its entry number, which selects its icon and caption.
void MenuBar::build_lists() {
    list_button_caidan_anniu.clear();
    for (const auto* id : bar_buttons) list_button_caidan_anniu.push_back(&scene_.at(*id));
    list_button_caidan.clear();
    for (const auto* id : bar_panels) list_button_caidan.push_back(&scene_.at(*id));
}

// Keeps a pointer to the sound source, which must outlive the clicks. A second call would add a
// second set of listeners, and one click would then select an entry and close it again.
void MenuBar::wire(engine::AudioSource& anniu, MenuOpened opened) {
    anniu_ = &anniu;
    opened_ = std::move(opened);
    for (int entry = 0; entry < entry_count; ++entry) {
        const engine::ControlId& id = *bar_buttons[static_cast<std::size_t>(entry)];
        button_of(scene_.at(id), id).add_listener([this, entry] { press(entry); });
    }
    for (const CloseButton& close : close_buttons) {
        engine::Node& panel = scene_.at(*close.panel);
        button_of(scene_.at(*close.button), *close.button).add_listener([this, &panel] {
            anniu_->play();
            caidan_is();
            caidan_xz = -1;
            // Needed for the rebirth panel, which the bar's own hiding does not reach; for the
            // other six it is already hidden.
            Xianshi_dis(panel, 0);
        });
    }
}

void MenuBar::caidan_is() {
    hide_panels();
    for (std::size_t i = 0; i < list_button_caidan_anniu.size(); ++i)
        look_resting(*list_button_caidan_anniu[i], static_cast<int>(i));
}

// With entry 1 selected, passing 1 returns to rest with -1, while passing 4 selects 4 and dims the
// other buttons. It opens no panel itself; that is left to the click path.
void MenuBar::caidan_undis(int sz) {
    if (sz == caidan_xz) {
        caidan_is();
        caidan_xz = -1;
        return;
    }
    caidan_xz = sz;
    hide_panels();
    for (std::size_t i = 0; i < list_button_caidan_anniu.size(); ++i) {
        const int entry = static_cast<int>(i);
        if (entry == sz) look_selected(*list_button_caidan_anniu[i]);
        else look_dimmed(*list_button_caidan_anniu[i], entry);
    }
}

void MenuBar::hide_panels() {
    for (engine::Node* panel : list_button_caidan) Xianshi_dis(*panel, 0);
}

// The selection step comes first because it hides the panels; run later, it would hide the one
// just opened. Its result is read back from the selected entry.
void MenuBar::press(int entry) {
    anniu_->play();
    caidan_undis(entry);
    if (caidan_xz == -1) return;  // the press closed the entry
    when_opened(entry);
}

void MenuBar::when_opened(int entry) {
    switch (entry) {
        case 0:
            Xianshi_dis(scene_.at(ids::equipment_panel), 1);
            heibai(scene_.at(ids::equipment_tab_hero), false);
            heibai(scene_.at(ids::equipment_tab_pet), true);
            run(opened_.backpack);
            break;
        case 1:
            Xianshi_dis(scene_.at(ids::dungeon_panel), 1);
            run(opened_.dungeon);
            break;
        // Entries 2 and 3 show no panel here, just run their callback.
        case 2: run(opened_.skins); break;
        case 3: run(opened_.artifacts); break;
        case 4:
            Xianshi_dis(scene_.at(ids::heroes_panel), 1);
            run(opened_.heroes);
            break;
        default: break;
    }
}

void MenuBar::look_resting(engine::Node& button, int entry) {
    const auto i = static_cast<std::size_t>(entry);
    paint(button, background_resting, pic_sz.at(i), icon_tint, name_sz.at(i));
}

// The close icon stands alone, so the caption is blanked; the other two looks write it back.
void MenuBar::look_selected(engine::Node& button) {
    paint(button, background_selected, icon_selected, icon_tint, "");
}

void MenuBar::look_dimmed(engine::Node& button, int entry) {
    const auto i = static_cast<std::size_t>(entry);
    paint(button, background_resting, pic_sz.at(i), icon_tint_dimmed, name_sz.at(i));
}

// A name the catalogue lacks leaves the image empty, without an error.
void MenuBar::paint(engine::Node& button, std::string_view background, std::string_view icon, engine::Color tint,
                    std::string_view caption) {
    // Missing parts are skipped. The tint goes to the icon alone, and is set on each paint so that
    // a dimmed icon regains full brightness.
    if (engine::Image* image = button.image_in(0)) image->sprite = sprites_.resolve(background);
    if (engine::Image* image = button.image_in(1)) {
        image->sprite = sprites_.resolve(icon);
        image->color = tint;
    }
    if (engine::Text* label = button.text_in(0)) label->text = std::string(caption);
}

}  // namespace pq::ui
