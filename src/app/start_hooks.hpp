#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

namespace pq::app {

/// The points of the start operation at which features attach actions to their controls,
/// so that every control is wired at the step the game wires its array.
enum class WiringStep {
    arry_button4,       ///< arry_button4, the first arry_button3 actions and the swords
    arry_button3,       ///< the remaining arry_button3 actions
    arry_button2,       ///< the first arry_button2 actions
    regions,            ///< the eight region buttons
    arry_button2_rest,  ///< the rest of arry_button2
    arry_button,        ///< arry_button
    toggles,            ///< the three auto-recycle switches, sign-in and register
    rows,               ///< right after the generated rows are built (buttons inside rows)
};

/// The number of steps; `rows` stays the last of them.
inline constexpr std::size_t wiring_step_count = static_cast<std::size_t>(WiringStep::rows) + 1;

/// Collects each feature's wiring for its step; start-up runs a step's wiring in the
/// order it was added.
class StartHooks {
public:
    using Wiring = std::function<void()>;

    void at(WiringStep step, Wiring wiring) { steps_[index(step)].push_back(std::move(wiring)); }

    void run(WiringStep step) const {
        for (const Wiring& wiring : steps_[index(step)]) wiring();
    }

private:
    static std::size_t index(WiringStep step) { return static_cast<std::size_t>(step); }

    std::array<std::vector<Wiring>, wiring_step_count> steps_;
};

}  // namespace pq::app
