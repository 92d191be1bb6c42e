#pragma once

#include <functional>
#include <string_view>

#include "engine/clock.hpp"
#include "net/dispatcher.hpp"
#include "net/reply_queue.hpp"
#include "net/request_sender.hpp"
#include "net/session.hpp"

namespace pq::net {

struct PumpSettings {
    int heartbeat_ticks = 150;  ///< 3 seconds at 50 ticks a second
};

/// The controller's fixed-tick operation. Every tick, in this order: the chest discard
/// countdown, the chest opening countdown, the advertising hand-off, the connection's
/// retry while it is lost, the heartbeat, and at most one queued reply through
/// `fenxi_get`, so a burst of replies is spread over as many ticks.
///
/// A step that throws ends the tick there: the failure goes to the log as an exception,
/// naming the step (and for a reply its type), and the next tick starts afresh. A reply
/// leaves the queue before its handler runs, so a failing one is not handled again; a
/// heartbeat whose reconnect fails leaves the queued reply for the next tick.
class TickPump {
public:
    using Step = std::function<void()>;
    using ReceivedObserver = std::function<void(std::string_view line)>;

    /// The session and the sign-in flag `login` belong to the controller and must
    /// outlive the pump; they are read at every heartbeat.
    TickPump(ReplyQueue& message, Dispatcher& dispatcher, RequestSender& sender, SessionRef session,
             std::reference_wrapper<const bool> login, PumpSettings settings = {});

    /// Steps 1 and 2, filled by the chest feature; empty steps are skipped.
    void set_chest_countdowns(Step discard_countdown, Step opening_countdown);
    /// Step 3, filled with the advertising hand-off.
    void set_advertising(Step advertising);
    /// Before the heartbeat: a lost connection tries to reach its server again.
    void set_retry(Step retry) { retry_ = std::move(retry); }
    /// Told each reply as it leaves the queue, before its handler runs.
    void set_received_observer(ReceivedObserver observer) { received_observer_ = std::move(observer); }

    /// One fixed tick.
    void tick();

    /// Runs tick() on every fixed tick of `clock` while the subscription lives.
    [[nodiscard]] engine::Clock::Subscription attach(engine::Clock& clock);

    /// The heartbeat counter: it counts every tick, signed in or not, and wraps at
    /// heartbeat_ticks, so the first heartbeat after sign-in comes at the next wrap.
    int jc = 0;

private:
    void heartbeat();
    void handle_one_reply();

    ReplyQueue& message_;
    Dispatcher& dispatcher_;
    RequestSender& sender_;
    SessionRef session_;
    const bool& login_;
    PumpSettings settings_;
    Step discard_countdown_;
    Step opening_countdown_;
    Step advertising_;
    Step retry_;
    ReceivedObserver received_observer_;
};

}  // namespace pq::net
