#pragma once

#include "engine/scene.hpp"

namespace pq::app {

/// One loaded scene with its controller: the home screen or the game screen.
class Screen {
public:
    virtual ~Screen() = default;
    virtual engine::Scene& scene() = 0;
    /// The start operation, once, before the first tick.
    virtual void start() = 0;
};

}  // namespace pq::app
