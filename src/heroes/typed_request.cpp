#include "heroes/typed_request.hpp"

#include "app/denglu.hpp"
#include "app/sign_in.hpp"

namespace pq::heroes {

bool send_typed(app::denglu& controller, net::Request request, std::string_view typed, std::string_view empty_notice) {
    if (typed.empty()) {
        controller.text_dis_f(empty_notice);
        return false;
    }
    if (controller.send(request.text(typed).with_session(controller.session()))) return true;
    controller.text_dis_f(app::SignIn::special_characters);
    return false;
}

}  // namespace pq::heroes
