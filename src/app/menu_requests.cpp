/*
 * Gives the menu bar one callback per entry, each sending its request through the shared
 * controller when run.
 */
#include "app/menu_requests.hpp"

#include "app/denglu.hpp"
#include "net/request.hpp"

namespace pq::app {

ui::MenuOpened menu_requests(denglu& controller) {
    // The callbacks keep this pointer after the function returns, so the controller must outlive
    // them.
    denglu* c = &controller;
    return {
        .backpack =
            [c] {
                if (c->wuqi_dis) c->wuqi_dis(0);
                c->send_request("get_baodi");
            },
        .dungeon = [c] { c->send_request("get_fuben"); },
        .skins = [c] { c->send(net::Request("get_pifu").empty().with_session(c->session())); },
        .artifacts = [c] { c->send_request("get_shenqi"); },
        .heroes = [c] { c->send_request("get_juese"); },
    };
}

}  // namespace pq::app
