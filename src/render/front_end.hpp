#pragma once

#include <memory>
#include <stdexcept>

#include "engine/audio.hpp"
#include "engine/clock.hpp"
#include "engine/sprites.hpp"
#include "render/run_hooks.hpp"
#include "render/settings.hpp"

namespace pq::render {

/// The desktop front end the client program runs on: the font and named images, the
/// window, the sound output and the run loop. One per program.
///
///     render::FrontEnd front(settings.render);
///     engine::AudioSource::set_output(&front.audio());
///     front.run(clock, {[&] { return &scene->root(); }, [&] { return platform.quit_requested(); }});
///
/// No window can open: there is no display to put it on.
class NoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws NoDisplay when there is no display, RenderError when there is no font at all.
class FrontEnd {
public:
    explicit FrontEnd(const RenderSettings& settings);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    /// The image catalogue the game sets sprites through.
    const engine::SpriteCatalog& sprites() const;
    /// The sound output; silent when the machine has no audio device.
    engine::AudioOutput& audio();

    /// Runs until the window closes or the hooks ask to quit.
    void run(engine::Clock& clock, const RunHooks& hooks);

    /// Where the window is and how large, to open it there next time.
    WindowPlacement placement() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pq::render
