#include "engine/components.hpp"

namespace pq::engine {

// Both run a copy of the action list: an action may rewire the control it belongs to.

void Button::click() const {
    const auto actions = actions_;
    for (const auto& action : actions) action();
}

void Toggle::set_on(bool on) {
    if (on == on_) return;
    on_ = on;
    const auto actions = actions_;
    for (const auto& action : actions) action(on);
}

}  // namespace pq::engine
