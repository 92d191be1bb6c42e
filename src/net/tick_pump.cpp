/*
 * Runs the connection's periodic work from one fixed-tick callback. tick() passes the injected
 * steps and the heartbeat through run_step, which turns an exception into a report and a false
 * that ends the tick. handle_one_reply comes last and catches for itself, because a HandlerFailure
 * carries the reply type that run_step could not name.
 */
#include "net/tick_pump.hpp"

#include <string>

#include "engine/failure.hpp"
#include "net/request.hpp"

namespace pq::net {

namespace {

/// Every failure of the pump happened inside the fixed tick; the trace says so last.
void report(const std::string& text, const std::string& where) {
    engine::report_failure(text, where + "\n  at the fixed tick");
}

/// Runs one step; false when it threw, after reporting it.
bool run_step(const TickPump::Step& step, std::string_view name) {
    // An unset step counts as success, so tick() moves on to the next one.
    if (!step) return true;
    try {
        step();
        return true;
    } catch (...) {
        report(engine::current_failure_text(), std::string(name));
        return false;
    }
}

}  // namespace

TickPump::TickPump(ReplyQueue& message, Dispatcher& dispatcher, RequestSender& sender, SessionRef session,
                   std::reference_wrapper<const bool> login, PumpSettings settings)
    : message_(message), dispatcher_(dispatcher), sender_(sender), session_(session), login_(login),
      settings_(settings) {}

void TickPump::set_chest_countdowns(Step discard_countdown, Step opening_countdown) {
    discard_countdown_ = std::move(discard_countdown);
    opening_countdown_ = std::move(opening_countdown);
}

void TickPump::set_advertising(Step advertising) { advertising_ = std::move(advertising); }

void TickPump::tick() {
    if (!run_step(discard_countdown_, "the chest discard countdown")) return;
    if (!run_step(opening_countdown_, "the chest opening countdown")) return;
    if (!run_step(advertising_, "the advertising hand-off")) return;
    if (!run_step(retry_, "the connection's retry")) return;
    if (!run_step([this] { heartbeat(); }, "the heartbeat")) return;
    handle_one_reply();
}

engine::Clock::Subscription TickPump::attach(engine::Clock& clock) {
    // The callback holds `this`, so the pump must stay at its address and outlive the
    // subscription.
    return clock.on_fixed([this] { tick(); });
}

void TickPump::heartbeat() {
    // With 150, calls 1 to 149 return here and call 150 goes on. The reset precedes the send, so a
    // send that throws waits a full period instead of repeating on the next tick.
    if (++jc < settings_.heartbeat_ticks) return;
    jc = 0;
    if (!login_) return;
    if (const auto line = heartbeat_request(session_)) sender_.SendMessage(*line);
}

void TickPump::handle_one_reply() {
    const auto line = message_.take();
    if (!line) return;
    try {
        // The observer shares the try block: if it throws, the line never reaches the dispatcher.
        if (received_observer_) received_observer_(*line);
        dispatcher_.fenxi_get(*line);
    } catch (const HandlerFailure& failure) {
        report(failure.what(), "fenxi_get: reply \"" + failure.reply_type() + "\"");
    } catch (...) {
        report(engine::current_failure_text(), "fenxi_get");
    }
}

}  // namespace pq::net
