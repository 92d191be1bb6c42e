#pragma once

#include <memory>
#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/node.hpp"

namespace pq::test {

/// Counts the fixed ticks it sees and remembers the node it was attached to.
class CountingBehaviour final : public engine::Behaviour {
public:
    int ticks = 0;
    engine::Node* attached_to = nullptr;

    std::string_view type() const override { return "counter"; }
    std::unique_ptr<engine::Behaviour> clone() const override {
        auto copy = std::make_unique<CountingBehaviour>();
        copy->ticks = ticks;
        return copy;
    }
    void attach(engine::Node& node, engine::Clock& clock) override {
        attached_to = &node;
        tick_ = clock.on_fixed([this] { ++ticks; });
    }

private:
    engine::Clock::Subscription tick_;
};

}  // namespace pq::test
