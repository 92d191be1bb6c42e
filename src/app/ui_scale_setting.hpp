#pragma once

#include <string>
#include <string_view>

namespace pq::engine {
class Node;
}

namespace pq::app {

class denglu;

/// The UI scale for large screens (1×, 1.25×, 1.5×, 2×), a button of the "more" panel:
/// each tap takes the next scale, remembers it and asks the platform to size the window
/// to it. The window starts at the remembered scale when it has no remembered size.
class UiScaleSetting {
public:
    static constexpr std::string_view caption_prefix = "界面缩放 ";

    explicit UiScaleSetting(denglu& controller);

    /// The remembered scale, as a percentage of the base size.
    int percent() const;
    void next_scale();

private:
    void show(int percent);

    denglu& controller_;
    engine::Node* button_ = nullptr;
};

}  // namespace pq::app
