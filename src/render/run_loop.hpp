#pragma once

#include "engine/clock.hpp"
#include "render/run_hooks.hpp"
#include "render/window.hpp"

namespace pq::render {

/// Runs the game in `window` until it closes or the hooks ask to quit. Each frame: the
/// pending events go to the controls, the fixed ticks that real time has made due run
/// (50 a second, catching up a few at most), one frame tick runs (it also plays the
/// animator states), and what changed in the tree is drawn; the window is shown only when
/// something did. Then the loop sleeps until the next frame is due (the frame cap), taking
/// any input that arrives meanwhile at once.
void run_loop(Window& window, engine::Clock& clock, const RunHooks& hooks, const RenderSettings& settings);

}  // namespace pq::render
