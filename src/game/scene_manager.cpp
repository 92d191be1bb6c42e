#include "game/scene_manager.hpp"

#include <stdexcept>

namespace pq::app {

bool SceneManager::apply_pending() {
    bool changed = false;
    for (int hops = 0; pending_ && hops < max_chained_loads; ++hops) {
        std::string name = std::move(*pending_);
        pending_.reset();
        current_.reset();  // the old scene and everything wired to it go first
        current_ = factory_(name);
        current_name_ = std::move(name);
        changed = true;
        if (!pending_) current_->start();
    }
    if (pending_) throw std::logic_error("screens keep loading one another: " + *pending_);
    return changed;
}

}  // namespace pq::app
