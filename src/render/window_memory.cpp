/*
 * Reads the window's kept size and place into the render settings, and writes them back from a
 * placement. Both directions test the sides against the same range, so a size that would be
 * refused on reading is not stored; coordinates are tested on reading only.
 */
#include "render/window_memory.hpp"

#include "engine/ui_scale.hpp"

namespace pq::render {

namespace {

bool usable_side(int side) { return side >= WindowMemory::smallest_side && side <= WindowMemory::largest_side; }

// Far enough off every desktop that no display could be there.
bool usable_coordinate(int value) { return value > -WindowMemory::largest_side && value < WindowMemory::largest_side; }

}  // namespace

RenderSettings WindowMemory::restored(RenderSettings settings, const engine::Preferences& preferences) {
    // The base must be copied before the window is overwritten: the fallback below scales from it.
    settings.window_base = settings.window;
    const int width = preferences.get_int(width_key, 0);
    const int height = preferences.get_int(height_key, 0);
    if (usable_side(width) && usable_side(height)) {
        settings.window = {width, height};
    } else {
        const float factor = engine::UiScale::factor(
            preferences.get_int(engine::UiScale::preference_key, engine::UiScale::percents.front()));
        // Adding 0.5 before the truncating cast rounds to the nearest pixel: a base of 1283 at
        // factor 1.25 gives 1603.75, then 1604.25, kept as 1604.
        settings.window = {static_cast<int>(static_cast<float>(settings.window_base.width) * factor + 0.5f),
                           static_cast<int>(static_cast<float>(settings.window_base.height) * factor + 0.5f)};
    }
    // Zero is a real coordinate, so absence is told by the keys and not by a default value.
    if (preferences.has_key(x_key) && preferences.has_key(y_key)) {
        const PixelPoint position{preferences.get_int(x_key, 0), preferences.get_int(y_key, 0)};
        if (usable_coordinate(position.x) && usable_coordinate(position.y)) settings.window_position = position;
    }
    return settings;
}

// An unusable size or a missing position leaves the values kept earlier as they were.
void WindowMemory::remember(const WindowPlacement& placement, engine::Preferences& preferences) {
    if (usable_side(placement.size.width) && usable_side(placement.size.height)) {
        preferences.set_int(width_key, placement.size.width);
        preferences.set_int(height_key, placement.size.height);
    }
    if (placement.position) {
        preferences.set_int(x_key, placement.position->x);
        preferences.set_int(y_key, placement.position->y);
    }
}

}  // namespace pq::render
