/*
 * Mirrors the connection's lost state on a strip over the game: the constructor registers an
 * observer that captures `this`, so the banner must outlive the connection's reports.
 */
#include "app/connection_banner.hpp"

#include <string>

#include "app/denglu.hpp"
#include "app/ids.hpp"
#include "ui/visibility.hpp"

namespace pq::app {

ConnectionBanner::ConnectionBanner(denglu& controller) : controller_(controller) {
    controller_.connection.set_lost_observer([this](bool lost) { show(lost); });
}

void ConnectionBanner::show(bool lost) {
    engine::Node& banner = controller_.at(connection_banner);
    if (engine::Text* label = banner.text_in(0)) label->text = std::string(text);
    ui::Xianshi_text_dis(banner, lost ? 1 : 0);
}

}  // namespace pq::app
