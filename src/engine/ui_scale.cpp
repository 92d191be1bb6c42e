/*
 * Finds a percentage's place in the table once, then reads the choice, its successor or its label
 * from there.
 */
#include "engine/ui_scale.hpp"

#include <algorithm>

namespace pq::engine {

namespace {
// Parallel to `percents`: the same order and length, since one index serves both.
constexpr std::array<std::string_view, 4> captions{"1×", "1.25×", "1.5×", "2×"};

std::size_t index_of(int percent) {
    const auto found = std::find(UiScale::percents.begin(), UiScale::percents.end(), percent);
    return found == UiScale::percents.end() ? 0 : static_cast<std::size_t>(found - UiScale::percents.begin());
}
}  // namespace

int UiScale::valid(int percent) { return percents[index_of(percent)]; }

// 200 wraps to 100; an unlisted 110 counts as the first choice and steps to 125.
int UiScale::next(int percent) { return percents[(index_of(percent) + 1) % percents.size()]; }

std::string_view UiScale::caption(int percent) { return captions[index_of(percent)]; }

}  // namespace pq::engine
