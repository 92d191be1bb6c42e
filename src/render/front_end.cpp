/*
 * Thin forwarding layer that owns the resources, window and sound output behind one pointer and
 * hands them to the run loop.
 */
#include "render/front_end.hpp"

#include "render/resources.hpp"
#include "render/run_loop.hpp"
#include "render/sdl_audio.hpp"
#include "render/window.hpp"

namespace pq::render {

struct FrontEnd::Impl {
    // Members are built top to bottom and destroyed in reverse, so the resources exist before the
    // window that is built from them and outlive it.
    Resources resources;
    Window window;
    SdlAudioOutput audio;

    explicit Impl(const RenderSettings& settings) : resources(settings), window(resources), audio(settings.audio) {}
};

FrontEnd::FrontEnd(const RenderSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}

FrontEnd::~FrontEnd() = default;

const engine::SpriteCatalog& FrontEnd::sprites() const { return impl_->resources.sprites(); }

engine::AudioOutput& FrontEnd::audio() { return impl_->audio; }

WindowPlacement FrontEnd::placement() const { return impl_->window.placement(); }

void FrontEnd::run(engine::Clock& clock, const RunHooks& hooks) {
    run_loop(impl_->window, clock, hooks, impl_->resources.settings());
}

}  // namespace pq::render
