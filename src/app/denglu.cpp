/*
 * Joins the shared pieces of the game screen and gives features one way to wire taps and send
 * requests. Features register a row action under a list's address; once the rows are built,
 * `wire_row_taps` attaches it to their buttons. Row and control taps alike end in the node form of
 * `on_click`, where a failing action is reported instead of escaping. Control lookups throw
 * std::logic_error when a scene node lacks the expected part.
 */
#include "app/denglu.hpp"

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/failure.hpp"
#include "net/request.hpp"

namespace pq::app {

namespace {

constexpr std::string_view click_clip = "anniu";
constexpr std::string_view theme_clip = "zhuti";

}  // namespace

// Members initialise in the header's order, so `message`, `dispatcher` and `globe` exist before
// the connection and pump that are given them. The region and credentials go in as callbacks and
// `login` as a reference, because their values change after construction; `xuanqu_int` and `login`
// are initialised later than both users, so neither may be read until the constructor is done.
denglu::denglu(engine::Scene& scene_, const Settings& settings_, Device device_, ControllerSettings controller)
    : scene(scene_),
      settings(settings_),
      device(device_),
      message(controller.queue),
      connection(controller.connection, message, [this] { return xuanqu_int; },
                 [this] { return net::Credentials{globe.name, globe.password}; }),
      pump(message, dispatcher, connection, session(), std::cref(login), controller.pump),
      notices(scene_),
      menu(scene_, device_.sprites),
      escape_key(scene_),
      anniu(std::string(click_clip), false),
      zhuti(std::string(theme_clip), true),
      qq_sz(settings_.region_links) {
    pump.set_retry([this] { connection.tick(); });
}

// The result points at the list itself, not a copy, so rows added later are seen through it. The
// built-in names are tried first, so a list registered through `name_row_list` under one of them
// is never found.
std::vector<engine::Node*>* denglu::row_list(std::string_view name) {
    const std::pair<std::string_view, std::vector<engine::Node*>*> lists[] = {
        {"list_button_xzfj", &list_button_xzfj},
        {"list_button_tian", &list_button_tian},
        {"list_button_wqxz", &list_button_wqxz},
        {"list_button_rizhi", &globe.list_button_rizhi},
        {"list_button_rizhi_dis", &globe.list_button_rizhi_dis},
        {"list_button_wupin", &list_button_wupin},
        {"list_button_jy_wupin", &list_button_jy_wupin},
        {"list_button_shenqi", &list_button_shenqi},
        {"list_button_kuang", &list_button_kuang},
        {"list_button_fabao", &list_button_fabao},
        {"list_button_pifu", &list_button_pifu},
        {"list_button_juese", &list_button_juese},
        {"list_button_shengxing", &list_button_shengxing},
        {"list_button_battle", &list_button_battle},
        {"list_xuanqu", &list_xuanqu},
        {"list_button_chengjiu", &list_button_chengjiu},
        {"list_button_dituxiao", &list_button_dituxiao},
        {"list_button_dituda", &list_button_dituda},
        {"list_image_dituda", &list_image_dituda},
        {"list_button_caidan", &menu.list_button_caidan},
        {"list_button_caidan_anniu", &menu.list_button_caidan_anniu},
    };
    for (const auto& [list_name, list] : lists)
        if (list_name == name) return list;
    const auto named = named_rows_.find(name);
    return named == named_rows_.end() ? nullptr : named->second;
}

void denglu::on_row_tap(const std::vector<engine::Node*>& list, RowAction action) {
    // The key is the vector's address: wiring must pass the same object, not a copy of it. A
    // second action for the same list replaces the first.
    row_actions_[&list] = std::move(action);
}

void denglu::wire_row_taps(const std::vector<engine::Node*>& list, std::string_view name) {
    const auto found = row_actions_.find(&list);
    if (found == row_actions_.end()) return;
    // Listeners keep this pointer instead of a copy, so replacing the action through `on_row_tap`
    // also changes rows already wired.
    const RowAction* action = &found->second;  // map entries stay where they are
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int row = static_cast<int>(i);
        // A row without a button is skipped but still counts: with buttons on rows 0 and 2 only,
        // the action receives 0 or 2, not 0 or 1.
        if (!list[i]->button) continue;
        on_click(*list[i], std::string(name) + " row " + std::to_string(row), [action, row] { (*action)(row); },
                 Sound::silent);
    }
}

void denglu::wire_row_buttons(const std::vector<engine::Node*>& list, std::string_view name, std::size_t button,
                              RowAction action) {
    // The rows share one action object, so state it keeps is common to them, and it lives as long
    // as any listener holding it.
    auto shared = std::make_shared<RowAction>(std::move(action));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = std::string(name) + " row " + std::to_string(i) + " button " + std::to_string(button);
        engine::Node* node = list[i]->button_node_in(button);
        // Rows before the broken one are already wired when this throws.
        if (node == nullptr) throw std::logic_error(where + " does not exist");
        on_click(*node, where, [shared, row = static_cast<int>(i)] { (*shared)(row); });
    }
}

bool denglu::send(const std::optional<std::string>& line) {
    if (!line) return false;
    SendMessage(*line);
    return true;
}

// The result of `send` is dropped, so a refused request passes without notice here.
void denglu::send_request(std::string_view command) { send(net::Request(command).with_session(session())); }

engine::Button& denglu::button(engine::Control control) const {
    engine::Node& node = at(control);
    if (!node.button) throw std::logic_error(engine::to_string(control) + " has no button");
    return *node.button;
}

engine::InputField& denglu::input(engine::Control control) const {
    engine::InputField* field = at(control).input_in(0);
    if (!field) throw std::logic_error(engine::to_string(control) + " has no input field");
    return *field;
}

std::string& denglu::field_text(int index) const {
    return input({engine::ControlArray::InputField, index}).text;
}

void denglu::on_click(engine::Control control, std::function<void()> action, Sound sound) {
    on_click(at(control), engine::to_string(control), std::move(action), sound);
}

// The check runs at wiring time, so a missing button shows up before any tap. `where` is used for
// that error first and only then moved into the listener's label, as in "a tap on
// list_button_juese row 3".
void denglu::on_click(engine::Node& node, std::string where, std::function<void()> action, Sound sound) {
    if (!node.button) throw std::logic_error(where + " has no button");
    node.button->add_listener([this, where = "a tap on " + std::move(where), action = std::move(action), sound] {
        if (sound == Sound::click) click_sound();
        engine::run_reported(where, action);
    });
}

void denglu::set_sprite(engine::Image& image, std::string_view name) const {
    image.sprite = device.sprites.resolve(name);
}

}  // namespace pq::app
