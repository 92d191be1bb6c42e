/*
 * Sends the player's account edits to the server and applies them locally once it answers. A click
 * reads a field and sends it through send_change; a password or account name that went out is also
 * held in a sent_ member. The matching reply moves that value into the shared globe, the sign-in
 * field and the remembered account. The constructor only registers this wiring, and the handlers
 * run later.
 */
#include "app/account_changes.hpp"

#include <string>
#include <utility>

#include "app/denglu.hpp"
#include "app/ids.hpp"
#include "app/remembered_account.hpp"
#include "app/sign_in.hpp"
#include "net/parts.hpp"
#include "net/request.hpp"
#include "ui/visibility.hpp"

namespace pq::app {

namespace {

// Chooses how the request encodes the field: display and account names go through Request::name,
// passwords through Request::text.
enum class FieldKind { text, name };

/// Sends `command` with the text of `field`, or shows why not; true when sent.
bool send_change(denglu& controller, std::string_view command, const engine::ControlId& field, FieldKind kind,
                 std::string_view when_empty) {
    const std::string& typed = controller.input(field).text;
    if (typed.empty()) {
        controller.text_dis_f(when_empty);
        return false;
    }
    net::Request request(command);
    if (kind == FieldKind::name) request.name(typed);
    else request.text(typed);
    // A false result from send is shown to the player as the special-characters notice, and the
    // caller then records nothing as sent.
    if (controller.send(request.with_session(controller.session()))) return true;
    controller.text_dis_f(SignIn::special_characters);
    return false;
}

}  // namespace

// The handlers capture `this`, so this object must stay at its address for as long as the
// controller can call them.
AccountChanges::AccountChanges(denglu& controller, RememberedAccount& account)
    : controller_(controller), account_(account) {
    controller_.wiring.at(WiringStep::arry_button3, [this] { controller_.on_click(sign_out_button, [this] { sign_out(); }); });
    controller_.wiring.at(WiringStep::arry_button2, [this] {
        controller_.on_click(change_account_button, [this] { change_zhanghao(); });
    });
    controller_.wiring.at(WiringStep::arry_button, [this] {
        controller_.on_click(account_panel_button, [this] { ui::Xianshi_dis(controller_.at(account_panel), 1); });
        controller_.on_click(account_panel, [this] { ui::Xianshi_dis(controller_.at(account_panel), 0); });
        controller_.on_click(rename_button, [this] { change_name(); });
        controller_.on_click(change_password_button, [this] { change_mima(); });
    });

    controller_.on_reply("change_name", [this](const net::Parts&) {
        controller_.text_dis_f(renamed);
        // text_in can give null, in which case the notice still shows but no caption changes.
        if (engine::Text* name = controller_.at(player_panel).text_in(0))
            name->text = controller_.input(new_name_field).text;
    });
    controller_.on_reply("change_mima", [this](const net::Parts&) {
        password_taken();
        controller_.text_dis_f(password_changed);
    });
    controller_.on_reply("change_zhanghao", [this](const net::Parts&) {
        account_taken();
        controller_.text_dis_f(account_changed);
    });
}

void AccountChanges::change_name() {
    send_change(controller_, "change_name", new_name_field, FieldKind::name, name_empty);
}

void AccountChanges::change_mima() {
    // The copy is made only after a successful send, so an empty or refused field leaves the
    // pending value as it was.
    if (send_change(controller_, "change_mima", new_password_field, FieldKind::text, password_empty))
        sent_password_ = controller_.input(new_password_field).text;
}

void AccountChanges::change_zhanghao() {
    if (send_change(controller_, "change_zhanghao", new_account_field, FieldKind::name, account_empty))
        sent_account_ = controller_.input(new_account_field).text;
}

void AccountChanges::password_taken() {
    if (sent_password_.empty()) return;  // an answer to nothing this client sent
    model::globe& globe = controller_.globe;
    // The exchange empties the pending value, so a repeated reply stops at the check above instead
    // of applying it twice.
    globe.password = std::exchange(sent_password_, {});
    controller_.input(password_field).text = globe.password;
    account_.remember(globe.name, globe.password);
}

void AccountChanges::account_taken() {
    if (sent_account_.empty()) return;
    model::globe& globe = controller_.globe;
    globe.name = std::exchange(sent_account_, {});
    // Where the store's account fills the field, the field is the store's, not ours.
    if (!account_.store_account_applies()) controller_.input(account_field).text = globe.name;
    // The new name is stored with the password globe holds now: with "a" and "p" in globe and "b"
    // sent, the device remembers "b" and "p". This happens even when the sign-in field was left to
    // the store.
    account_.remember(globe.name, globe.password);
}

void AccountChanges::sign_out() {
    ui::Xianshi_dis(controller_.at(settings_panel), 0);
    ui::Xianshi_image_dis(controller_.at(game_panel), 0);
    ui::Xianshi_image_dis(controller_.at(sign_in_panel), 1);
    // The old connection is dropped before a new one is opened, and globe's name and password are
    // left untouched.
    controller_.Disconnect();
    controller_.ConnectToServer();
}

}  // namespace pq::app
