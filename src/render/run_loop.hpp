#pragma once

#include "engine/clock.hpp"
#include "render/run_hooks.hpp"
#include "render/window.hpp"

namespace pq::render {

/// Runs the game in `window` until it closes or the hooks ask to quit. Each frame: the
/// pending events go to the controls, the fixed ticks that real time has made due run
/// (50 a second, catching up a few at most), one frame tick runs (it also plays the
/// animator states), and the tree is drawn and shown, waiting for vsync when there is one.
void run_loop(Window& window, engine::Clock& clock, const RunHooks& hooks, const RenderSettings& settings);

}  // namespace pq::render
