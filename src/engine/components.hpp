#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/text_mesh.hpp"
#include "engine/geometry.hpp"

namespace pq::engine {

/// Group opacity. Opacity multiplies down the tree; interactable and blocks-input AND down it.
struct CanvasGroup {
    float opacity = 1.0f;
    bool interactable = true;
    bool blocks_input = true;
};

/// A sprite drawn over the node's rectangle. An empty or unknown sprite name draws nothing.
struct Image {
    std::string sprite;
    Color color;
    float fill_amount = 1.0f;  ///< 0..1, the part of the sprite drawn, filled from the left
    bool raycast_target = true;  ///< false: drawn only, never catches a tap (a notice's backing)
};

enum class TextAlign { left, center, right };

/// A label: rich text with <color=#RRGGBB>...</color> tags, wrapped inside the node's rectangle.
struct Text {
    std::string text;
    Color color = Color::grey(0.2f);
    int font_size = 36;
    TextAlign align = TextAlign::center;
    /// Recolours the text's mesh when it is set (a gradient); shared by copies, never changed.
    std::shared_ptr<const MeshModifier> mesh_modifier = nullptr;
};

/// Click actions added at run time. Copies of a node never carry them.
class Button {
public:
    using Action = std::function<void()>;

    void add_listener(Action action) { actions_.push_back(std::move(action)); }
    void remove_all_listeners() { actions_.clear(); }
    std::size_t listener_count() const { return actions_.size(); }

    /// Runs every action in the order they were added.
    void click() const;

    Button() = default;
    // A copied button starts with no actions: they belong to the control they were wired to.
    Button(const Button&) {}
    Button& operator=(const Button&) { return *this; }
    Button(Button&&) = default;
    Button& operator=(Button&&) = default;

private:
    std::vector<Action> actions_;
};

/// A one-line text entry. The front end edits `text` while the field has focus.
struct InputField {
    std::string text;
    bool read_only = false;
    std::string placeholder;  ///< shown greyed while text is empty
    bool password = false;     ///< drawn as dots
};

/// An on/off switch. Change actions run only when the state really changes.
class Toggle {
public:
    using Action = std::function<void(bool)>;

    bool is_on() const { return on_; }
    /// Sets the state; when it differs from the current one, runs every change action with it.
    void set_on(bool on);
    /// Sets the state without running the change actions (scene loading, copies).
    void set_on_silently(bool on) { on_ = on; }
    void add_listener(Action action) { actions_.push_back(std::move(action)); }
    std::size_t listener_count() const { return actions_.size(); }

    Toggle() = default;
    Toggle(const Toggle& other) : on_(other.on_) {}
    Toggle& operator=(const Toggle& other) {
        on_ = other.on_;
        return *this;
    }
    Toggle(Toggle&&) = default;
    Toggle& operator=(Toggle&&) = default;

private:
    bool on_ = false;
    std::vector<Action> actions_;
};

/// An animation set played by name; the integer parameter `zt` picks the state (0 = idle).
struct Animator {
    std::string set_name;
    int zt = 0;
};

/// How a container places its children.
struct Layout {
    enum class Kind { free, vertical, grid };
    Kind kind = Kind::free;
    float spacing = 0.0f;   ///< gap between children (both directions in a grid)
    float padding = 0.0f;   ///< inset from the container's edges
    Vec2 cell;              ///< grid cell size
    bool scrollable = false;
    float scroll = 0.0f;    ///< how far the content is scrolled up, in canvas units
};

}  // namespace pq::engine
