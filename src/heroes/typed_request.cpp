/*
 * Guards requests that carry player-typed text: empty text stops with the caller's notice, and the
 * rest goes through send_checked, which shows the special-characters notice when sending fails.
 */
#include "heroes/typed_request.hpp"

#include "app/denglu.hpp"
#include "app/sign_in.hpp"

namespace pq::heroes {

bool send_typed(app::denglu& controller, net::Request request, std::string_view typed, std::string_view empty_notice) {
    if (typed.empty()) {
        controller.text_dis_f(empty_notice);
        return false;
    }
    return send_checked(controller, request.text(typed).with_session(controller.session()));
}

bool send_typed_name(app::denglu& controller, net::Request request, std::string_view typed,
                     std::string_view empty_notice) {
    if (typed.empty()) {
        controller.text_dis_f(empty_notice);
        return false;
    }
    // Adding the text through name() rather than text() applies the stricter check, which also
    // refuses record separators.
    return send_checked(controller, request.name(typed).with_session(controller.session()));
}

bool send_checked(app::denglu& controller, const std::optional<std::string>& line) {
    if (controller.send(line)) return true;
    controller.text_dis_f(app::SignIn::special_characters);
    return false;
}

bool empty_or_zero(std::string_view typed) { return typed.empty() || typed == "0"; }

}  // namespace pq::heroes
