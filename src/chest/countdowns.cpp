/*
 * Counts two tick counters down, one to discarding the new item and one to opening the chest, and
 * sends the matching request when a counter reaches 0. The pump is handed both steps; the rearm
 * methods and start_discard() only set the counters.
 */
#include "chest/countdowns.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "app/denglu.hpp"
#include "chest/ids.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"

namespace pq::chest {

namespace {

constexpr int ticks_per_second = engine::Clock::fixed_ticks_per_second;

std::string seconds_left(std::int32_t ticks) { return net::render_int(ticks / ticks_per_second); }

/// A setting typed as a huge number of seconds waits as long as a countdown can count.
std::int32_t ticks_for(int seconds) {
    // Multiplied as long long, since the product can exceed an int: 42949673 seconds make
    // 2147483650 ticks, which is cut to 2147483647.
    return static_cast<std::int32_t>(
        std::min<long long>(static_cast<long long>(seconds) * ticks_per_second, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Countdowns::Countdowns(app::denglu& controller) : controller_(controller) {
    controller_.pump.set_chest_countdowns([this] { discard_step(); }, [this] { opening_step(); });
}

int Countdowns::opening_seconds() {
    int& sz_bx = controller_.globe.sz_bx;
    if (sz_bx < 1) sz_bx = 1;
    return sz_bx;
}

void Countdowns::rearm_after_progress() {
    // Returns before bx_djs is cleared, so with opening switched off a running discard goes on,
    // unlike in rearm_after_levels().
    if (opening_seconds() == never) return;
    bx_djs = 0;
    kai_bx = ticks_for(controller_.globe.sz_bx);
}

void Countdowns::rearm_after_levels() {
    const int seconds = opening_seconds();
    bx_djs = 0;
    if (seconds != never) kai_bx = ticks_for(seconds);
}

void Countdowns::start_discard() {
    int& sz_fq = controller_.globe.sz_fq;
    // A setting of 0 would give a counter that discard_step() takes for not running.
    if (sz_fq < 1) sz_fq = 1;
    bx_djs = ticks_for(sz_fq);
    kai_bx = 0;
}

void Countdowns::discard_step() {
    if (bx_djs <= 0) return;
    --bx_djs;
    engine::Node& label = controller_.at(choice_countdown_label);
    ui::set_label(label, 0, "还有" + seconds_left(bx_djs) + "秒系统将自动做选择");
    // Past this point only on the tick from 1 to 0, so the request goes out once per countdown.
    if (bx_djs > 0) return;
    ui::set_label(label, 0, "系统正在做出选择");
    controller_.send_request("fangqi");
}

void Countdowns::opening_step() {
    if (kai_bx <= 0) return;
    --kai_bx;
    engine::Node& label = controller_.at(opening_countdown_label);
    ui::set_label(label, 0, "还有" + seconds_left(kai_bx) + "秒系统将自动开箱子");
    if (kai_bx > 0) return;
    ui::set_label(label, 0, "系统正在箱子");
    controller_.send(net::Request("kai_baoxiang").empty().with_session(controller_.session()));
}

}  // namespace pq::chest
