#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/clock.hpp"
#include "game/client.hpp"
#include "headless/headless_platform.hpp"
#include "headless/json_lines.hpp"
#include "headless/player_tap.hpp"
#include "headless/script.hpp"
#include "render/animations.hpp"
#include "render/input_controller.hpp"
#include "render/screenshot.hpp"

namespace pq::headless {

struct DriverSettings {
    int frames_per_second = 60;    ///< frame ticks that follow each second of fixed ticks
    int wait_reply_ticks = 500;    ///< wait-reply's limit when the script names none (10 s of game time)
    /// Real time a waiting tick gives the server to answer while nothing is queued: one
    /// fixed tick, so waiting runs no faster than the game would.
    std::chrono::milliseconds reply_poll{20};
    std::size_t handled_backlog = 1000;  ///< handled reply types kept for wait-reply
    bool log_wire = false;               ///< print every line sent and received
    render::InputSettings input;
    render::AnimationSettings animation;
};

/// Runs script commands against a client that has no window, stepping its clock by hand.
///
/// Fixed ticks run only when a command asks for them (`ticks`, `wait-reply`), and frame
/// ticks follow them at `frames_per_second`, so a script sees the same fades and notices
/// as a player, in game time rather than real time. Taps go through the front end's input
/// controller (see tap_as_player), typing through its text entry, pictures through the
/// off-screen renderer, waiting through the reply dispatcher's handled observer.
///
/// What happens on its own is printed as it happens: the exception overlay when it
/// appears ({"overlay":...}), links the game opens ({"link":...}), system toasts
/// ({"toast":...}) and with `log_wire` every line on the wire ({"sent":...}, {"recv":...},
/// secrets hidden, see wire_log.hpp).
class Driver {
public:
    Driver(app::Client& client, JsonLines& out, render::Screenshot& screenshots, const HeadlessPlatform& platform,
           DriverSettings settings);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    /// Loads the first screen, as the program does. Throws what the client throws.
    void start();

    enum class Next { go_on, stop };
    /// Runs one command; `stop` after `quit` or once the game has quit. Throws
    /// CommandError when the command cannot be carried out.
    Next run(const Command& command);

    /// Whether the game itself asked to quit (a refusal of consent, the quit button).
    bool game_quit() const { return platform_.quit_requested(); }

private:
    void tap(engine::Node& node);
    void type(const TypeText& command);
    void set_toggle(const SetToggle& command);
    void tick();
    void wait_reply(const WaitReply& command);
    void dump(engine::Control control);
    void screenshot(const TakeScreenshot& command);
    /// Accepts the home screen's consent panel and then the game screen's consent dialog,
    /// each only when it is shown, so a script works on the first run and every later one.
    void give_consent();

    engine::Scene& scene() const;
    app::denglu& game(std::string_view why) const;
    /// Row `k` of the generated list `list`; `why` names the command in failures.
    engine::Node& row(const std::string& list, int k, std::string_view why);
    /// After anything that may have changed the screen: loads a screen asked for, follows
    /// the new controller with the observers, reports the overlay.
    void settle();
    void follow_new_screen();
    void observe(app::denglu* controller);
    void report_overlay();

    app::Client& client_;
    JsonLines& out_;
    render::Screenshot& screenshots_;
    const HeadlessPlatform& platform_;
    DriverSettings settings_;
    render::InputController input_;
    render::Animations animations_;
    engine::Clock::Subscription animating_;
    app::denglu* observed_ = nullptr;

    std::deque<std::string> handled_;      ///< reply types handled, not yet matched by wait-reply
    engine::Node* overlay_ = nullptr;      ///< the exception overlay of the game screen
    std::string overlay_reported_;
};

}  // namespace pq::headless
