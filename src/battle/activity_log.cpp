/*
 * Edits the log lines held in the controller's shared state and ends each edit with a redraw.
 */
#include "battle/activity_log.hpp"

#include "app/denglu.hpp"

namespace pq::battle {

namespace {

void redraw(app::denglu& controller) {
    // The callback may be unset, and calling an empty std::function would throw.
    if (controller.rizhi_dis) controller.rizhi_dis();
}

}  // namespace

void write_activity_log(app::denglu& controller, std::string line) {
    std::vector<std::string>& rizhi = controller.globe.rizhi;
    rizhi.push_back(std::move(line));
    while (rizhi.size() > activity_log_lines) rizhi.erase(rizhi.begin());
    redraw(controller);
}

void clear_activity_log(app::denglu& controller) {
    controller.globe.rizhi.clear();
    redraw(controller);
}

}  // namespace pq::battle
