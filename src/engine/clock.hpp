#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pq::engine {

/// The game's two ticks: the fixed tick (50 per second) and the frame tick.
///
/// Nothing in the client reads the wall clock: tests step the ticks by hand and the
/// program's run loop steps them from real time. Subscribers run in the order they
/// subscribed; one that subscribes during a tick first runs on the next one.
class Clock {
public:
    static constexpr int fixed_ticks_per_second = 50;
    /// The length of a frame until the run loop says otherwise.
    static constexpr float default_frame_seconds = 1.0f / 60.0f;

    using Callback = std::function<void()>;

    /// Keeps a callback subscribed for as long as it lives. The clock may die first.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept;
        Subscription& operator=(Subscription&&) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();

        void reset();
        explicit operator bool() const { return !registry_.expired(); }

    private:
        friend class Clock;
        struct Registry;
        Subscription(std::weak_ptr<Registry> registry, std::uint64_t id) : registry_(std::move(registry)), id_(id) {}
        std::weak_ptr<Registry> registry_;
        std::uint64_t id_ = 0;
    };

    Clock();
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    [[nodiscard]] Subscription on_fixed(Callback callback);
    [[nodiscard]] Subscription on_frame(Callback callback);

    /// Runs n fixed ticks.
    void step_fixed(int n = 1);
    /// Runs n frame ticks.
    void step_frame(int n = 1);
    /// How long the frame being run lasts, in seconds: what per-frame motion advances by.
    /// The run loop sets it from real time before each frame; headless runs and tests
    /// keep a steady rate.
    void set_frame_seconds(float seconds) { frame_seconds_ = seconds; }
    float frame_seconds() const { return frame_seconds_; }

    /// A key pressed since the last frame, by its key code (a letter key by its lower-case
    /// character: R is 114). The next frame's subscribers see it; then it is forgotten,
    /// as a game engine reports a key for the one frame in which it went down.
    void press_key(int code) { keys_pressed_.push_back(code); }
    /// Whether the key went down for the frame being run.
    bool key_down(int code) const;

    std::int64_t fixed_count() const { return fixed_count_; }
    std::int64_t frame_count() const { return frame_count_; }

private:
    std::shared_ptr<Subscription::Registry> fixed_;
    std::shared_ptr<Subscription::Registry> frame_;
    std::int64_t fixed_count_ = 0;
    std::int64_t frame_count_ = 0;
    float frame_seconds_ = default_frame_seconds;
    std::vector<int> keys_pressed_;  ///< since the last frame, then for the frame being run
};

}  // namespace pq::engine
