/*
 * Runs a window of region tabs, level bands and city buttons. Taps store the choice in
 * `ditu_int_da` and `ditu_int_xiao`, repaint the highlights and, except on the hunting tab, send a
 * request built from those fields; the reply handler then refills `list_chengc` and builds one
 * button per city. Entry k of the list and button k belong together, and a button carries only its
 * index, which is looked up again at each tap.
 */
#include "economy/cities/territory.hpp"

#include <string>

#include "app/denglu.hpp"
#include "economy/cities/ids.hpp"
#include "model/listing.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/empty_note.hpp"
#include "ui/highlight.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::cities {

namespace {

constexpr int hunting_region = 0;
// Images of the window: the hunting areas, or the bands with their cities.
constexpr int hunting_image = 0;
constexpr int cities_image = 1;
// Each region spans thirty levels, cut into bands of five.
constexpr int levels_per_region = 30;
constexpr int levels_per_band = 5;

// Counts bands from 0 and gives the inclusive level range: region 1, band 0 has top 30 * 1 + 5 * 1
// = 35 and reads "31-35"; region 4, band 5 reads "146-150".
std::string band_caption(int region, int band) {
    const int top = levels_per_region * region + levels_per_band * (band + 1);
    return net::render_int(top - levels_per_band + 1) + "-" + net::render_int(top);
}

}  // namespace

Territory::Territory(app::denglu& controller) : controller_(controller) {
    controller_.name_row_list("list_button_cheng", list_button_cheng);
    controller_.on_row_tap(controller_.list_button_dituxiao, [this](int k) { choose_band(k); });  // silent
    controller_.wiring.at(app::WiringStep::arry_button2, [this] {
        controller_.on_click(territory_tab_0, [this] { show_region(hunting_region); });
        const ControlId* tabs[] = {&territory_tab_1, &territory_tab_2, &territory_tab_3, &territory_tab_4};
        // The array starts at tab 1, so tab t sits at index t - 1; t is captured by value because
        // the loop variable is gone when the tap comes.
        for (int t = 1; t < region_count; ++t)
            controller_.on_click(*tabs[t - 1], [this, t] { show_region(t); }, app::Sound::silent);
    });
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(territory_button, [this] {
            ui::Xianshi_dis(controller_.at(territory_window), 1);
            show_region(hunting_region);
        });
        controller_.on_click(territory_window, [this] { ui::Xianshi_dis(controller_.at(territory_window), 0); });
    });
    controller_.on_reply("get_cheng", [this](const net::Parts& parts) { get_cheng(parts); });
}

const model::chengc* Territory::selected() const { return model::table_entry(list_chengc, int_cheng); }

void Territory::show_region(int t) {
    ditu_int_da = t;
    ui::heibai_sz(controller_.list_button_dituda, t);
    // The hunting region has no bands to label and sends nothing; `ditu_int_xiao` and the city
    // list keep their earlier contents.
    if (t == hunting_region) {
        ui::heibai_image_sz(controller_.list_image_dituda, hunting_image);
        return;
    }
    ui::heibai_image_sz(controller_.list_image_dituda, cities_image);
    const std::vector<engine::Node*>& bands = controller_.list_button_dituxiao;
    for (std::size_t i = 0; i < bands.size(); ++i)
        ui::set_label(*bands[i], 0, band_caption(t, static_cast<int>(i)));
    // Starts each region at its first band; the request reads `ditu_int_da`, which was set above.
    choose_band(0);
}

void Territory::choose_band(int k) {
    ui::heibai_sz(controller_.list_button_dituxiao, k);
    ditu_int_xiao = k;
    send_get_cheng();
}

void Territory::zhucheng_xq(int k) {
    const model::chengc* city = model::table_entry(list_chengc, k);
    if (city == nullptr) return;
    // Stored only after the lookup succeeds, so an index outside the list leaves the earlier
    // selection alone.
    int_cheng = k;
    controller_.send(net::Request("zhucheng_xq").number(city->id).with_session(controller_.session()));
}

void Territory::get_cheng(const net::Parts& parts) {
    model::decode_listing(model::listing::get_cheng, parts, list_chengc);
    engine::Node& container = controller_.at(city_buttons);
    container.destroy_children();
    ui::show_empty_note(controller_.at(city_region_image), list_chengc.empty());
    // These pointers refer to the buttons just destroyed, so they are dropped before new ones are
    // added.
    list_button_cheng.clear();
    const engine::Node& pattern = controller_.at(city_button_template);
    for (std::size_t k = 0; k < list_chengc.size(); ++k) {
        engine::Node& button = container.add_child(pattern.clone());
        list_button_cheng.push_back(&button);
        ui::set_label(button, 0, list_chengc[k].cname);
        const int index = static_cast<int>(k);
        controller_.on_click(button, "city button " + std::to_string(k), [this, index] { zhucheng_xq(index); },
                             app::Sound::silent);
    }
}

void Territory::send_get_cheng() {
    controller_.send(net::Request("get_cheng")
                         .number(ditu_int_da)
                         .number(ditu_int_xiao)
                         .empty()
                         .with_session(controller_.session()));
}

}  // namespace pq::economy::cities
