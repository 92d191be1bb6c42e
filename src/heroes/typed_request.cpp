#include "heroes/typed_request.hpp"

#include "app/denglu.hpp"
#include "app/sign_in.hpp"

namespace pq::heroes {

namespace {

enum class FieldKind { text, name };

bool send_checked(app::denglu& controller, net::Request& request, std::string_view typed,
                  std::string_view empty_notice, FieldKind kind) {
    if (typed.empty()) {
        controller.text_dis_f(empty_notice);
        return false;
    }
    if (kind == FieldKind::name) request.name(typed);
    else request.text(typed);
    if (controller.send(request.with_session(controller.session()))) return true;
    controller.text_dis_f(app::SignIn::special_characters);
    return false;
}

}  // namespace

bool send_typed(app::denglu& controller, net::Request request, std::string_view typed, std::string_view empty_notice) {
    return send_checked(controller, request, typed, empty_notice, FieldKind::text);
}

bool send_typed_name(app::denglu& controller, net::Request request, std::string_view typed,
                     std::string_view empty_notice) {
    return send_checked(controller, request, typed, empty_notice, FieldKind::name);
}

}  // namespace pq::heroes
