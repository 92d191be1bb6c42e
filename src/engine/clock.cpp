#include "engine/clock.hpp"

#include <algorithm>
#include <utility>

namespace pq::engine {

// Slots are never erased while a tick runs: unsubscribing empties the slot and the
// next tick compacts the list, so a callback may unsubscribe itself or others, and a
// callback that steps the clock again (a test driving a nested tick) cannot pull the
// list from under the outer run.
struct Clock::Subscription::Registry {
    struct Slot {
        std::uint64_t id;
        Callback callback;
    };
    std::vector<Slot> slots;
    std::uint64_t next_id = 1;
    bool has_holes = false;
    int running = 0;

    std::uint64_t add(Callback callback) {
        slots.push_back({next_id, std::move(callback)});
        return next_id++;
    }

    void remove(std::uint64_t id) {
        for (auto& slot : slots) {
            if (slot.id == id) {
                slot.callback = nullptr;
                has_holes = true;
                return;
            }
        }
    }

    void run() {
        if (has_holes && running == 0) {
            std::erase_if(slots, [](const Slot& s) { return !s.callback; });
            has_holes = false;
        }
        ++running;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{running};
        const std::size_t count = slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copy: the callback may subscribe (growing the vector) while it runs.
            if (auto callback = slots[i].callback) callback();
        }
    }
};

Clock::Subscription::Subscription(Subscription&& other) noexcept
    : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0)) {}

Clock::Subscription& Clock::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        registry_ = std::move(other.registry_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Clock::Subscription::~Subscription() { reset(); }

void Clock::Subscription::reset() {
    if (auto registry = registry_.lock()) registry->remove(id_);
    registry_.reset();
    id_ = 0;
}

Clock::Clock()
    : fixed_(std::make_shared<Subscription::Registry>()), frame_(std::make_shared<Subscription::Registry>()) {}

Clock::~Clock() = default;

Clock::Subscription Clock::on_fixed(Callback callback) {
    return Subscription(fixed_, fixed_->add(std::move(callback)));
}

Clock::Subscription Clock::on_frame(Callback callback) {
    return Subscription(frame_, frame_->add(std::move(callback)));
}

void Clock::step_fixed(int n) {
    for (int i = 0; i < n; ++i) {
        ++fixed_count_;
        fixed_->run();
    }
}

void Clock::step_frame(int n) {
    for (int i = 0; i < n; ++i) {
        ++frame_count_;
        frame_->run();
        keys_pressed_.clear();
    }
}

bool Clock::key_down(int code) const {
    return std::find(keys_pressed_.begin(), keys_pressed_.end(), code) != keys_pressed_.end();
}

}  // namespace pq::engine
