#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "app/system_toast.hpp"
#include "engine/node.hpp"

namespace pq::app {

struct ToastSettings {
    int frames_shown = 120;  ///< how long one notice stays, in drawn frames (2 s at 60)
    int most_shown = 3;     ///< notices on screen at once; older ones leave first
};

/// The platform's short notices drawn by the front end: a small tree of its own that the
/// window draws over the scene, so it survives a scene switch and never takes a tap.
/// Posts come from any thread; they appear on the next frame the front end draws.
class ToastLayer final : public SystemToast {
public:
    explicit ToastLayer(ToastSettings settings = {});

    void post(std::string_view text) override;

    /// Advances one drawn frame and returns the tree to draw over the scene (main thread).
    engine::Node& next_frame();

private:
    struct Shown {
        std::string text;
        int frames_left;
    };

    void rebuild();

    ToastSettings settings_;
    engine::Node root_;
    engine::Node* column_;
    std::mutex mutex_;
    std::vector<std::string> pending_;  // guarded by mutex_
    std::deque<Shown> shown_;           // main thread only
};

}  // namespace pq::app
