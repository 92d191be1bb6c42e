#pragma once

#include <filesystem>
#include <memory>

#include "engine/node.hpp"
#include "engine/sprites.hpp"
#include "render/settings.hpp"

namespace pq::render {

class Animations;
class InputController;
class Resources;

/// Pictures of a scene tree drawn off-screen, exactly as the window draws it, to PNG
/// files of a given size. Needs no display. Throws RenderError when the picture cannot
/// be drawn or encoded, std::runtime_error when its file cannot be put in place.
class Screenshot {
public:
    /// With fonts and images of its own, read from `settings`; pictures of the window size.
    explicit Screenshot(const RenderSettings& settings = {});
    /// Sharing the fonts and images of a running front end.
    Screenshot(Resources& resources, PixelSize size);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    /// Draws the tree as it is now and writes it to `path`. The optional parts draw the
    /// animations in play and the focused field's caret, as the window would.
    void save_png(engine::Node& root, const std::filesystem::path& path, const Animations* animations = nullptr,
                  const InputController* input = nullptr);

    PixelSize size() const;
    /// The images the pictures can show; the game sets sprites through it.
    const engine::SpriteCatalog& sprites() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// One picture of `root` at `size` with the default settings changed by `settings`.
void save_png(engine::Node& root, PixelSize size, const std::filesystem::path& path, RenderSettings settings = {});

}  // namespace pq::render
