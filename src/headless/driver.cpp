/*
 * Carries out script commands on a client without a window and prints what comes of them. run()
 * picks a handler by the command's type; the handlers press and type through input_, then settle()
 * applies a screen load the game asked for and reports the overlay. Game time moves in tick(). A
 * load replaces the scene and its controller, so follow_new_screen() renews what the driver
 * remembers of them: overlay_, handled_, the focus and the observers. wait_reply() reads the queue
 * that the handled observer fills. start() has to come before run(), as commands that need a scene
 * throw until one is loaded.
 */
#include "headless/driver.hpp"

#include <thread>

#include "game/home_screen.hpp"
#include "app/ids.hpp"
#include "headless/control_report.hpp"
#include "headless/wire_log.hpp"
#include "ui/visibility.hpp"

namespace pq::headless {

namespace {

using engine::Node;

// Merges the lambdas given to std::visit into one callable, so overload resolution picks the
// handler by the type of the action. An action type that no lambda accepts fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;  // Clang does not deduce aggregates of lambdas yet

/// The node of the control itself or the first inside it that has the component.
template <class Component>
Node* first_with(Node& node, std::optional<Component> Node::*component) {
    if (node.*component) return &node;
    for (const auto& child : node.children())
        if (Node* found = first_with(*child, component)) return found;
    return nullptr;
}

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

Driver::Driver(app::Client& client, JsonLines& out, render::Screenshot& screenshots, const HeadlessPlatform& platform,
               DriverSettings settings)
    : client_(client),
      out_(out),
      screenshots_(screenshots),
      platform_(platform),
      settings_(std::move(settings)),
      input_(settings_.input),
      animations_(settings_.animation) {
    // The root is looked up when the callback runs instead of being captured here, since a load
    // can put another scene in its place. With no scene loaded it yields null.
    animating_ = animations_.drive(client_.clock(), [this]() -> Node* {
        engine::Scene* scene = client_.scene();
        return scene ? &scene->root() : nullptr;
    });
}

Driver::~Driver() {
    // The client outlives the driver: leave its controller no callback into it.
    if (observed_) {
        observed_->dispatcher.set_handled_observer({});
        observed_->connection.set_sent_observer({});
        observed_->pump.set_received_observer({});
    }
}

void Driver::start() {
    client_.start();
    // settle() follows a screen only when apply_pending_load() reports one, so the first screen is
    // followed explicitly here.
    follow_new_screen();
    report_overlay();
}

Driver::Next Driver::run(const Command& command) {
    bool quit = false;
    std::visit(Overloaded{
                   [&](const Tap& c) { tap(scene().at(c.control)); },
                   [&](const TapOutside& c) {
                       tap_beside_content(scene(), scene().at(c.control), input_);
                       settle();
                   },
                   [&](const TapName& c) {
                       Node* node = scene().find_node(c.name);
                       if (!node) throw CommandError("the screen has no node named " + in_quotes(c.name));
                       tap(*node);
                   },
                   [&](const TapChild& c) {
                       Node& control = scene().at(c.control);
                       // k counts from zero, so a missing button with k 2 is reported as "fewer
                       // than 3 buttons".
                       Node* child = control.button_node_in(static_cast<std::size_t>(c.k));
                       if (!child)
                           throw CommandError(describe(scene(), control) + " has fewer than " +
                                              std::to_string(c.k + 1) + " buttons");
                       tap(*child);
                   },
                   [&](const TapRow& c) {
                       Node& row = this->row(c.list, c.k, "tap-row");
                       Node* button = row.button_node_in(static_cast<std::size_t>(c.button));
                       if (!button)
                           throw CommandError(c.list + " row " + std::to_string(c.k) + " has fewer than " +
                                              std::to_string(c.button + 1) + " buttons");
                       tap(*button);
                   },
                   [&](const TypeText& c) { type(c); },
                   [&](const SetToggle& c) { set_toggle(c); },
                   [&](const PressKey& c) { client_.clock().press_key(c.code); },
                   [&](const Ticks& c) {
                       // The quit test runs before each tick, so a game that quits in the third of
                       // 100 ticks gets no fourth.
                       for (int i = 0; i < c.count && !game_quit(); ++i) tick();
                   },
                   [&](const WaitReply& c) { wait_reply(c); },
                   [&](const Dump& c) { dump(c.control); },
                   [&](const DumpRow& c) {
                       out_.write(control_report(c.list + " " + std::to_string(c.k), row(c.list, c.k, "dump-row")));
                   },
                   [&](const TakeScreenshot& c) { screenshot(c); },
                   [&](const GiveConsent&) { give_consent(); },
                   [&](const Quit&) { quit = true; },
               },
               command.action);
    // A command during which the game quits ends the script just as the quit command does.
    return quit || game_quit() ? Next::stop : Next::go_on;
}

void Driver::give_consent() {
    if (app::HomeScreen* home = client_.home(); home && ui::is_shown(home->controller().zhengce))
        tap(home->controller().tongyi);
    // The controller is fetched only after the tap above has settled, because accepting the first
    // panel may already have loaded the game screen; both consents can then be given by one
    // command.
    if (app::denglu* game = client_.controller(); game && ui::is_shown(game->at(app::consent_dialog)))
        tap(game->at(app::consent_accept_button));
}

engine::Node& Driver::row(const std::string& list, int k, std::string_view why) {
    std::vector<Node*>* rows = game(why).row_list(list);
    if (!rows) throw CommandError("there is no row list named " + in_quotes(list));
    // Rows count from zero: of 3 rows, k 2 is the last one accepted, and k 3 fails with a message
    // that gives the row count.
    if (k < 0 || static_cast<std::size_t>(k) >= rows->size())
        throw CommandError(list + " has " + std::to_string(rows->size()) + " rows, not row " + std::to_string(k));
    return *(*rows)[static_cast<std::size_t>(k)];
}

engine::Scene& Driver::scene() const {
    engine::Scene* scene = client_.scene();
    if (!scene) throw CommandError("no screen is loaded");
    return *scene;
}

app::denglu& Driver::game(std::string_view why) const {
    app::denglu* controller = client_.controller();
    if (!controller)
        throw CommandError(std::string(why) + " needs the game screen; the home screen is shown (tap-name tongyi)");
    return *controller;
}

void Driver::tap(Node& node) {
    tap_as_player(scene(), node, input_);
    settle();
}

void Driver::type(const TypeText& command) {
    Node& control = scene().at({engine::ControlArray::InputField, command.field});
    Node* field = first_with(control, &Node::input);
    if (!field) throw CommandError(describe(scene(), control) + " has no input field");
    if (field->input->read_only) throw CommandError(describe(scene(), *field) + " is read-only");
    tap_as_player(scene(), *field, input_);
    // Checked before the text is cleared, so a field that did not take the focus keeps what it
    // held and the typed text goes nowhere else.
    if (input_.focused() != field) throw CommandError(describe(scene(), *field) + " did not take the focus");
    // The player clears what the field holds and types the text anew.
    field->input->text.clear();
    input_.type_text(scene().root(), command.text);
    settle();
}

void Driver::set_toggle(const SetToggle& command) {
    Node& control = scene().at({engine::ControlArray::arry_toggle, command.index});
    Node* node = first_with(control, &Node::toggle);
    if (!node) throw CommandError(describe(scene(), control) + " has no toggle");
    // A toggle already in the wanted state is left alone, since a tap is meant to flip it. This
    // makes the command one that sets a state, whatever the state was before.
    if (node->toggle->is_on() == command.on) return;
    tap_as_player(scene(), *node, input_);
    // The state is read straight after the tap, before settle() can swap the screen that the node
    // belongs to.
    const bool now_on = node->toggle->is_on();
    settle();
    if (now_on != command.on) throw CommandError(describe(scene(), *node) + " did not switch");
}

void Driver::tick() {
    engine::Clock& clock = client_.clock();
    clock.step_fixed();
    settle();
    // The frames due are worked out from the total of fixed ticks, so the rounding of the integer
    // division never adds up. With 50 fixed ticks and 60 frames a second, tick 4 makes 4 frames
    // due and tick 5 makes 6, so two frames run in tick 5. At a rate below the fixed one, some
    // ticks run no frame.
    const std::int64_t frames_due = clock.fixed_count() * settings_.frames_per_second / engine::Clock::fixed_ticks_per_second;
    if (frames_due > clock.frame_count()) {
        clock.set_frame_seconds(1.0f / static_cast<float>(settings_.frames_per_second));
        clock.step_frame(static_cast<int>(frames_due - clock.frame_count()));
    }
    // The frames ran after settle(), so an overlay that they brought to full opacity is reported
    // now and not one tick later. A load asked for during those frames waits for the next
    // settle().
    report_overlay();
}

void Driver::wait_reply(const WaitReply& command) {
    // Called only for its exception: on the home screen the command fails at once instead of using
    // up its ticks.
    game("wait-reply");
    const int limit = command.max_ticks.value_or(settings_.wait_reply_ticks);
    // The queue is searched before the first tick, so a reply handled during an earlier command
    // still counts. A limit of 0 therefore looks at the queue once and runs no tick, and a limit
    // of 500 allows 500 ticks.
    for (int ticks = 0;; ++ticks) {
        for (auto it = handled_.begin(); it != handled_.end(); ++it) {
            if (*it != command.type) continue;
            // Drops the match and what was handled before it, but keeps what came later for the
            // next wait. With a, b, c queued, waiting for b leaves c.
            handled_.erase(handled_.begin(), it + 1);
            return;
        }
        handled_.clear();  // nothing of what came before is waited for any longer
        if (ticks == limit)
            throw CommandError("no " + in_quotes(command.type) + " reply was handled in " + std::to_string(limit) +
                               " ticks");
        // A quit while waiting is no failure; run() sees it and stops the script.
        if (game_quit()) return;
        // While nothing is queued, give the server a real tick's time to answer.
        const auto until = std::chrono::steady_clock::now() + settings_.reply_poll;
        // Ends early once a message is queued or the controller is gone, so an answer that comes
        // quickly does not cost the full poll time. The tick below then gives the game its chance
        // to handle the message.
        while (client_.controller() && client_.controller()->message.empty() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        tick();
    }
}

void Driver::dump(engine::Control control) { out_.write(control_report(control, scene().at(control))); }

void Driver::screenshot(const TakeScreenshot& command) {
    Node& root = scene().root();
    try {
        screenshots_.save_png(root, command.file, &animations_, &input_);
    } catch (const std::exception& error) {
        // Turned into a CommandError so that a picture that cannot be made fails like any other
        // command.
        throw CommandError("cannot take the screenshot: " + std::string(error.what()));
    }
    const render::PixelSize size = screenshots_.size();
    out_.write({{"screenshot", command.file.string()}, {"size", {size.width, size.height}}});
}

void Driver::settle() {
    // The load happens here, after the input or clock call has returned, so node pointers taken
    // before settle() may no longer be valid after it.
    if (client_.apply_pending_load()) follow_new_screen();
    report_overlay();
}

void Driver::follow_new_screen() {
    // The pointer leads into the scene that was replaced, so it is dropped before anything can
    // read it. Clearing the reported text lets the same message print again on the new screen, and
    // clearing handled_ keeps a wait from matching a reply of the old one.
    overlay_ = nullptr;
    overlay_reported_.clear();
    handled_.clear();
    input_.clear_focus();
    observe(client_.controller());
    if (engine::Scene* scene = client_.scene()) overlay_ = scene->find_node(app::exception_overlay_name);
}

void Driver::observe(app::denglu* controller) {
    observed_ = controller;  // the controller of the screen before, if any, is gone with it
    if (!controller) return;
    controller->dispatcher.set_handled_observer([this](std::string_view type) {
        if (handled_.size() == settings_.handled_backlog) handled_.pop_front();
        handled_.emplace_back(type);
    });
    if (!settings_.log_wire) return;
    // The session is asked for as each line passes, not when the observer is set, so the redaction
    // works with the session of that moment.
    controller->connection.set_sent_observer([this, controller](std::string_view line) {
        out_.write({{"sent", redact_sent(line, controller->session())}});
    });
    controller->pump.set_received_observer([this, controller](std::string_view line) {
        out_.write({{"recv", redact_received(line, controller->session())}});
    });
}

void Driver::report_overlay() {
    if (!overlay_ || !ui::is_shown(*overlay_)) return;
    const engine::Text* label = overlay_->text_in(0);
    const std::string text = label ? label->text : std::string();
    // Remembering the text keeps an overlay that stays up from being printed again at every tick,
    // while a changed text gives a new line.
    if (text == overlay_reported_) return;
    overlay_reported_ = text;
    out_.write({{"overlay", text}});
}

}  // namespace pq::headless
