#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/device.hpp"
#include "app/settings.hpp"
#include "app/start_hooks.hpp"
#include "engine/audio.hpp"
#include "engine/controls.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "model/globe.hpp"
#include "net/connection.hpp"
#include "net/dispatcher.hpp"
#include "net/reply_queue.hpp"
#include "net/session.hpp"
#include "net/tick_pump.hpp"
#include "ui/escape_key.hpp"
#include "ui/menu_bar.hpp"
#include "ui/notices.hpp"

namespace pq::app {

class AutoPlaySettings;

/// How the controller reaches the servers; made by the composition root from the
/// settings and the command line.
struct ControllerSettings {
    net::ConnectionSettings connection;
    net::QueueLimits queue;
    net::PumpSettings pump;
};

/// Whether a tap plays the click sound before its action.
enum class Sound { click, silent };

/// The game screen's one controller. It owns what the features share: the scene, the
/// shared state `globe`, the connection with its reply queue, the reply table, the tick
/// pump, the notices, the menu bar and the two sounds, plus the fields several features
/// read. Feature modules hold a `denglu&`, add their reply handlers and their wiring
/// through it, and reach one another through the typed pointers at the end, which the
/// composition root sets.
///
/// Everything here runs on the main thread; only the connection's receive thread (the
/// reply queue) and the advertising callbacks (`globe.ad_int`) reach in from outside.
class denglu {
public:
    /// The constructor sets every default; nothing is wired, built or connected yet.
    denglu(engine::Scene& scene, const Settings& settings, Device device, ControllerSettings controller);
    denglu(const denglu&) = delete;
    denglu& operator=(const denglu&) = delete;

    // --- what the features share ------------------------------------------------------------
    engine::Scene& scene;
    const Settings& settings;
    Device device;
    model::globe globe;
    net::ReplyQueue message;  ///< the reply queue; survives reconnects
    net::Dispatcher dispatcher;
    net::ServerConnection connection;
    net::TickPump pump;
    ui::Notices notices;
    ui::MenuBar menu;
    ui::EscapeKey escape_key;  ///< Esc closes the panel on top
    engine::AudioSource anniu;  ///< the click sound
    engine::AudioSource zhuti;  ///< the theme music
    StartHooks wiring;          ///< each feature's wiring, run by start-up at its step

    // --- fields several features read ---------------------------------------------------------
    int xuanqu_int = 0; ///< the region the player chose, 0 to 7
    bool login = false; ///< signed in; set by the login reply, never cleared
    int zhuce_int = 0;  ///< 1 while a registration is pending
    int huiyuan_int = -1;  ///< -1 not a member; a member gets video rewards without the video
    std::array<int, 10> wuxing_sz{};   ///< element points
    std::array<int, 3> xianjian_sz{};  ///< the chosen immortal sword and its state
    std::array<std::string, 8> qq_sz;  ///< the player group link of each region

    // --- rows start-up builds (each a copy of a template in its container) -------------------
    std::vector<engine::Node*> list_button_xzfj;       ///< 20 room tiers
    std::vector<engine::Node*> list_button_tian;       ///< 80 spirit fields
    std::vector<engine::Node*> list_button_wqxz;       ///< 13 market level filters
    std::vector<engine::Node*> list_button_wupin;      ///< 32 backpack items
    std::vector<engine::Node*> list_button_jy_wupin;   ///< 32 market items
    std::vector<engine::Node*> list_button_shenqi;     ///< 39 divine artifacts
    std::vector<engine::Node*> list_button_kuang;      ///< 20 mines
    std::vector<engine::Node*> list_button_fabao;      ///< 8 magic treasures
    std::vector<engine::Node*> list_button_pifu;       ///< 20 skins
    std::vector<engine::Node*> list_button_juese;      ///< 40 heroes
    std::vector<engine::Node*> list_button_shengxing;  ///< 40 star-up materials
    std::vector<engine::Node*> list_button_battle;     ///< the nine fighter slots
    // Lists start-up collects from the scene.
    std::vector<engine::Node*> list_xuanqu;            ///< the eight region buttons
    std::vector<engine::Node*> list_button_chengjiu;   ///< the two achievement tabs
    std::vector<engine::Node*> list_button_dituxiao;   ///< the territory's level bands
    std::vector<engine::Node*> list_button_dituda;     ///< the territory's region tabs
    std::vector<engine::Node*> list_image_dituda;      ///< the territory's two region images

    /// A row list by its name ("list_button_juese", "list_button_rizhi", ...); null when
    /// there is none of that name.
    std::vector<engine::Node*>* row_list(std::string_view name);
    /// Makes a feature's own row list (rebuilt on every redraw) known to `row_list`.
    void name_row_list(std::string name, std::vector<engine::Node*>& list) { named_rows_[std::move(name)] = &list; }

    /// What a tap on a row of `list` does, given the row's index (the action plays its own
    /// click sound, if any). Start-up attaches it to every row of the list it builds;
    /// features add theirs before start-up, and a list without one stays unwired.
    using RowAction = std::function<void(int row)>;
    void on_row_tap(const std::vector<engine::Node*>& list, RowAction action);
    /// Attaches the row action of `list`, if it has one, to each of its rows that has a
    /// button; `name` names the list in failure reports.
    void wire_row_taps(const std::vector<engine::Node*>& list, std::string_view name);
    /// Attaches `action`, after the click sound, to button `button` inside each row of
    /// `list` (button 0 is the row's own); for rows with several buttons, once the rows are
    /// built. A row without that button is a broken template and throws std::logic_error.
    void wire_row_buttons(const std::vector<engine::Node*>& list, std::string_view name, std::size_t button,
                          RowAction action);

    // --- sending -----------------------------------------------------------------------------
    /// Sends a request line through the connection (which reconnects when it is closed).
    void SendMessage(std::string_view line) { connection.SendMessage(line); }
    /// Sends a built request; false, sending nothing, when it was refused.
    bool send(const std::optional<std::string>& line);
    /// "command|sjs|szzz", for the requests that carry nothing of their own.
    void send_request(std::string_view command);
    net::SessionRef session() const { return {globe.sjs, globe.szzz}; }

    /// Connects without signing in; a server that cannot be reached leaves the connection
    /// lost and retrying (the banner says so), not a failure.
    void ConnectToServer() { connection.connect_or_retry(); }
    void Disconnect() { connection.Disconnect(); }

    // --- replies, notices, controls -----------------------------------------------------------
    /// Adds the handler of one reply type; a type claimed twice is a wiring mistake and throws.
    void on_reply(std::string type, net::Dispatcher::Handler handler) {
        dispatcher.add(std::move(type), std::move(handler));
    }
    void text_dis_f(std::string_view str) { notices.text_dis_f(str); }
    void click_sound() { anniu.play(); }

    engine::Node& at(engine::Control control) const { return scene.at(control); }
    /// The control's button; throws std::logic_error when the scene gave it none.
    engine::Button& button(engine::Control control) const;
    /// The first input field inside the control.
    engine::InputField& input(engine::Control control) const;
    /// The text typed into input field `index` (InputField entry `index`).
    std::string& field_text(int index) const;

    /// Attaches `action` to the control's button, after the click sound unless silent.
    /// A failure inside the action goes to the exception overlay, naming the control.
    void on_click(engine::Control control, std::function<void()> action, Sound sound = Sound::click);
    /// The same for any node with a button (rows, buttons found inside a control).
    void on_click(engine::Node& node, std::string where, std::function<void()> action, Sound sound = Sound::click);

    /// Sets an image's sprite by name; a name the catalogue lacks leaves it empty.
    void set_sprite(engine::Image& image, std::string_view name) const;

    // --- features that others reach; set by the composition root ----------------------------
    AutoPlaySettings* auto_play = nullptr;           ///< sa_shezhi, guanbi_ziddong
    /// Redraws the equipment list in style 0 or 1; set by the equipment feature.
    std::function<void(int style)> wuqi_dis;
    /// Adds a line (rich text) to the activity log, which keeps its 15 newest, and redraws
    /// the log panel: the one way features write the log. Set by the log panel.
    std::function<void(std::string line)> write_activity_log;
    /// Redraws the log panel, for a feature that emptied the activity log. Set by the log panel.
    std::function<void()> rizhi_dis;
    /// What features send once a login reply has been handled, after the requests every
    /// sign-in makes; in the order added.
    std::vector<std::function<void()>> after_login;
    /// What features do when the server names the player's level (`level|n`), after the
    /// unlocks; in the order added.
    std::vector<std::function<void(int level)>> on_level;

private:
    std::map<const std::vector<engine::Node*>*, RowAction> row_actions_;
    std::map<std::string, std::vector<engine::Node*>*, std::less<>> named_rows_;
};

}  // namespace pq::app
