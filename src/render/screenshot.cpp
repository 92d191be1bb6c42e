/*
 * Draws a tree into an off-screen target and writes its surface as a PNG. The fonts and images are
 * either built here or borrowed, and the rest of the code reaches them through one pointer.
 */
#include "render/screenshot.hpp"

#include <optional>

#include "render/offscreen.hpp"

namespace pq::render {

struct Screenshot::Impl {
    // Declared before `target` so that it is built first and destroyed last, since the target is
    // constructed from it. When resources are shared this stays empty, and the caller's must
    // outlive the screenshot.
    std::optional<Resources> own;
    Resources* resources = nullptr;
    OffscreenTarget target;

    Impl(const RenderSettings& settings) : own(std::in_place, settings), resources(&*own), target(*resources, settings.window) {}
    Impl(Resources& shared, PixelSize size) : resources(&shared), target(shared, size) {}
};

Screenshot::Screenshot(const RenderSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}

Screenshot::Screenshot(Resources& resources, PixelSize size) : impl_(std::make_unique<Impl>(resources, size)) {}

Screenshot::~Screenshot() = default;

void Screenshot::save_png(engine::Node& root, const std::filesystem::path& path, const Animations* animations,
                          const InputController* input) {
    // The frame count is fixed at 0, so the caret's blink does not depend on when the picture is
    // taken.
    impl_->target.draw(root, FrameState{animations, input, 0});
    write_png(impl_->target.surface(), path);
}

PixelSize Screenshot::size() const { return impl_->target.size(); }

const engine::SpriteCatalog& Screenshot::sprites() const { return impl_->resources->sprites(); }

void save_png(engine::Node& root, PixelSize size, const std::filesystem::path& path, RenderSettings settings) {
    settings.window = size;
    Screenshot(settings).save_png(root, path);
}

}  // namespace pq::render
