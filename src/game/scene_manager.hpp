#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/screen.hpp"

namespace pq::app {

/// Which screen is loaded. A load asked for during a tap or a wake-up is carried out at
/// the next `apply_pending()`, between ticks, so a screen is never destroyed while one of
/// its own actions runs (as the engine switches scenes at the end of a frame).
class SceneManager {
public:
    /// How many screens may hand on to the next without a tick between: the home screen
    /// opening the game at once is one. More means two screens keep loading each other.
    static constexpr int max_chained_loads = 8;

    /// Makes the screen of a scene name; throws for a name it does not know.
    using Factory = std::function<std::unique_ptr<Screen>(const std::string& name)>;

    explicit SceneManager(Factory factory) : factory_(std::move(factory)) {}

    /// Asks for `name` to be loaded; a later request replaces an earlier one.
    void load(std::string_view name) { pending_ = std::string(name); }

    /// Loads the scene asked for, if any: the old screen goes, the new one is made (and
    /// woken up) and started. A new screen that asks for another at once is followed
    /// through. Returns whether the screen changed.
    bool apply_pending();

    Screen* current() const { return current_.get(); }
    const std::string& current_name() const { return current_name_; }
    bool has_pending() const { return pending_.has_value(); }

private:
    Factory factory_;
    std::unique_ptr<Screen> current_;
    std::string current_name_;
    std::optional<std::string> pending_;
};

}  // namespace pq::app
