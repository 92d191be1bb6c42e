#pragma once

#include <memory>
#include <string_view>

#include "engine/behaviour.hpp"

namespace pq::ui::effects {

/// Returns a unit's animation state to idle: the scene's animations call `ceshi` when
/// their clip has run.
class chufa final : public engine::Behaviour {
public:
    static constexpr std::string_view type_name = "chufa";

    engine::Node* ainm = nullptr;  ///< the node whose animator is reset: its own

    std::string_view type() const override { return type_name; }
    std::unique_ptr<engine::Behaviour> clone() const override { return std::make_unique<chufa>(); }
    void attach(engine::Node& owner, engine::Clock&) override { ainm = &owner; }

    /// Sets the animator's `zt` to 0; a node without an animator is left alone.
    void ceshi();
};

}  // namespace pq::ui::effects
