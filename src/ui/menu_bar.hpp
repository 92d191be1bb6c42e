#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/sprites.hpp"

namespace pq::ui {

/// What a bar entry does once it has opened, beyond showing its panel. The features fill
/// these; an empty one does nothing.
struct MenuOpened {
    std::function<void()> backpack;   ///< redraw the equipment list for tab 0, send get_baodi
    std::function<void()> dungeon;    ///< send get_fuben
    std::function<void()> skins;      ///< send get_pifu
    std::function<void()> artifacts;  ///< send get_shenqi
    std::function<void()> heroes;     ///< send get_juese
};

/// The bar of five buttons at the bottom of the game screen. The pressed entry turns into
/// a close button and the others dim; pressing it again, or a close button of a panel,
/// returns the bar to rest. At most one of its panels is open at a time, and the resting
/// look always goes with `caidan_xz` = -1.
class MenuBar {
public:
    static constexpr int entry_count = 5;

    MenuBar(engine::Scene& scene, const engine::SpriteCatalog& sprites);
    MenuBar(const MenuBar&) = delete;  // the wired buttons hold on to this bar
    MenuBar& operator=(const MenuBar&) = delete;

    /// The selected entry; -1 when none.
    int caidan_xz = -1;
    /// The five bar buttons, in entry order.
    std::vector<engine::Node*> list_button_caidan_anniu;
    /// The six panels that selecting any entry closes.
    std::vector<engine::Node*> list_button_caidan;
    /// Icon image names and captions of the entries.
    std::array<std::string, entry_count> pic_sz{"beibao", "fuben", "pifu", "shenqi", "juese"};
    std::array<std::string, entry_count> name_sz{"背包", "副本", "皮肤", "神器", "角色"};

    /// Fills the two lists from the scene (start-up).
    void build_lists();

    /// Attaches the five bar buttons and the seven close buttons, once. Each plays `anniu` first.
    void wire(engine::AudioSource& anniu, MenuOpened opened);

    /// Closes the bar: hides its panels and gives every button the resting look.
    /// `caidan_xz` is left as it is.
    void caidan_is();
    /// Selects entry `sz`; selecting the selected entry closes the bar instead.
    void caidan_undis(int sz);

private:
    void hide_panels();
    void press(int entry);
    void when_opened(int entry);
    /// The three looks of a bar button.
    void look_resting(engine::Node& button, int entry);
    void look_selected(engine::Node& button);
    void look_dimmed(engine::Node& button, int entry);
    void paint(engine::Node& button, std::string_view background, std::string_view icon, engine::Color tint,
               std::string_view caption);

    engine::Scene& scene_;
    const engine::SpriteCatalog& sprites_;
    engine::AudioSource* anniu_ = nullptr;
    MenuOpened opened_;
};

}  // namespace pq::ui
