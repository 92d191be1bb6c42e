/*
 * Carries a player from the sign-in panel to the game panel and back. The button actions check and
 * remember the typed fields, then send a request; the reply handlers registered in the constructor
 * finish the exchange later. Two pieces of state link the halves: `answer_wait_`, which blocks a
 * second sign-in until an answer or a timeout, and the controller's `zhuce_int`, which is 1 while
 * a registration is pending. A `level` reply then shows the features the player has reached.
 */
#include "app/sign_in.hpp"

#include <array>
#include <string>

#include "app/denglu.hpp"
#include "app/ids.hpp"
#include "app/remembered_account.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/visibility.hpp"

namespace pq::app {

namespace {

/// The controls a level shows, from that level on.
struct Unlock {
    // The lowest level at which the control is shown, inclusive.
    int level;
    const engine::ControlId* control;
};

// `level()` tests every entry, so the order has no effect on the result. At level 45 the entries
// for 1, 30 and 40 match, eight controls in all.
constexpr std::array<Unlock, 10> unlocks{{
    // Start-up hides the market's and the attribute bonus's buttons and nothing else
    // would show them again; without this no player could reach either at all.
    {1, &market_button},
    {1, &bonus_panel_button},
    {30, &mines_button},
    {30, &skins_menu_button},
    {30, &secret_realm_button},
    {30, &sky_battle_button},
    {30, &boost_battle_button},
    {40, &artifacts_menu_button},
    {80, &exp_pool_button},
    {130, &rebirth_button},
}};

}  // namespace

// The buttons are attached later, when start-up runs the `toggles` step, but the reply handlers
// are registered at once. All of them capture `this`, so the object must stay in place for as long
// as the controller may call them.
SignIn::SignIn(denglu& controller, RememberedAccount& account) : controller_(controller), account_(account) {
    controller_.wiring.at(WiringStep::toggles, [this] {
        controller_.on_click(sign_in_button, [this] { sign_in(); });
        controller_.on_click(register_button, [this] { register_account(); });
    });
    controller_.on_reply("xinxi", [this](const net::Parts& parts) { xinxi(parts); });
    // `xinxi()` compares its text with this same constant to recognise the end of a session, so
    // both places must keep using it.
    controller_.connection.set_session_end_reply("xinxi|" + std::string(signed_in_elsewhere));
    controller_.on_reply("zhuce", [this](const net::Parts& parts) { zhuce(parts); });
    controller_.on_reply("login", [this](const net::Parts& parts) { login(parts); });
    controller_.on_reply("level", [this](const net::Parts& parts) { level(parts); });
}

bool SignIn::take_fields(bool account_is_name) {
    const std::string& account = controller_.input(account_field).text;
    const std::string& password = controller_.input(password_field).text;
    if (account.empty() || password.empty()) {
        controller_.text_dis_f(empty_fields);
        return false;
    }
    // Text that would cut the request apart is refused before anything is remembered.
    const bool account_ok = account_is_name ? net::is_record_text(account) : net::is_field_text(account);
    // The password is held to the field rule in both cases; the account is held to the rule the
    // caller chose.
    if (!account_ok || !net::is_field_text(password)) {
        controller_.text_dis_f(special_characters);
        return false;
    }
    // Remembered before the request is sent, so the account is kept even if sending fails or the
    // server refuses it.
    account_.remember(account, password);
    return true;
}

void SignIn::sign_in() {
    if (signing_in()) return;
    if (!take_fields(false)) return;
    const std::string& account = controller_.input(account_field).text;
    const std::string& password = controller_.input(password_field).text;
    controller_.globe.name = account;
    controller_.globe.password = password;
    // A request that could not be sent starts no wait, so the next tap may try again at once.
    if (!controller_.send(net::login_request(account, password))) return;
    ticks_waited_ = 0;
    // Counts fixed ticks from zero; the tick that reaches `answer_wait_ticks`, ten seconds' worth,
    // drops the subscription and `signing_in()` turns false. No notice is shown for the timeout.
    answer_wait_ = controller_.scene.clock().on_fixed([this] {
        if (++ticks_waited_ >= answer_wait_ticks) answered();
    });
}

void SignIn::register_account() {
    if (!take_fields(true)) return;
    controller_.send(net::zhuce_request(controller_.input(account_field).text, controller_.input(password_field).text));
    // The first tap finds 0 and sets 1, so the pending notice starts with the second. The flag
    // returns to 0 in `zhuce()` on success, or in `xinxi()` when the account is taken.
    if (controller_.zhuce_int == 1) controller_.text_dis_f(registration_pending);
    else controller_.zhuce_int = 1;
}

void SignIn::xinxi(const net::Parts& parts) {
    const std::string_view text = parts.at(1);
    if (text == account_taken) controller_.zhuce_int = 0;
    // A sign-in is answered by `login` or refused by a notice; either way it is over.
    answered();
    // The panels are switched first and the notice is shown afterwards, over the sign-in panel.
    if (text == signed_in_elsewhere) session_replaced();
    controller_.text_dis_f(text);
}

void SignIn::session_replaced() {
    // Cleared before the new connection is opened, so that it starts in the signed-out state.
    controller_.login = false;
    ui::Xianshi_dis(controller_.at(settings_panel), 0);
    ui::Xianshi_image_dis(controller_.at(game_panel), 0);
    ui::Xianshi_image_dis(controller_.at(sign_in_panel), 1);
    controller_.Disconnect();
    controller_.ConnectToServer();
}

void SignIn::zhuce(const net::Parts&) {
    controller_.zhuce_int = 0;
    controller_.text_dis_f(registered);
}

void SignIn::login(const net::Parts& parts) {
    answered();
    model::globe& globe = controller_.globe;
    // The pair has to be stored before the requests below, which are sent under it.
    globe.sjs = std::string(parts.at(1));
    globe.szzz = std::string(parts.at(2));
    ui::Xianshi_image_dis(controller_.at(game_panel), 1);
    ui::Xianshi_image_dis(controller_.at(sign_in_panel), 0);
    controller_.send_request("get_wupin");
    controller_.send_request("get_renwu_zx");
    controller_.send_request("bat_start");
    globe.username = std::string(parts.at(3));
    controller_.login = true;
    // Follow-ups run last, when the pair, the user name and the `login` flag are all set.
    for (const auto& follow_up : controller_.after_login) follow_up();
}

void SignIn::level(const net::Parts& parts) {
    const int n = parts.integer(1);
    // Controls are shown here but not hidden, so a repeated `level` reply does no harm and a lower
    // one takes nothing away.
    for (const Unlock& unlock : unlocks)
        if (n >= unlock.level) ui::Xianshi_dis(controller_.at(*unlock.control), 1);
    // Watchers run after the controls have been shown.
    for (const auto& watcher : controller_.on_level) watcher(n);
}

}  // namespace pq::app
