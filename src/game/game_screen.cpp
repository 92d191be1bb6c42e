/*
 * Builds the game scene's controller and its feature modules, links them, and runs the wake-up
 * while still constructing. Members are made in the order the class declares them, so a module
 * handed to another must be declared before it.
 */
#include "game/game_screen.hpp"

namespace pq::app {

GameScreen::GameScreen(std::unique_ptr<engine::Scene> scene, const Settings& settings, Device device,
                       GameScreenOptions options)
    : scene_(std::move(scene)),
      controller_(*scene_, settings, device, options.controller),
      platform(controller_, options.video),
      connection_banner(controller_),
      remembered_account(controller_),
      sound(controller_),
      auto_play(controller_),
      regions(controller_, remembered_account),
      consent(controller_),
      sign_in(controller_, remembered_account),
      account_changes(controller_, remembered_account),
      store_sign_in(controller_, remembered_account),
      help_and_exit(controller_),
      ui_scale(controller_),
      heroes(controller_),
      economy(controller_),
      chest(controller_),
      battle(controller_),
      start_up(controller_, {.platform = platform,
                             .consent = consent,
                             .sound = sound,
                             .store_sign_in = store_sign_in,
                             .auto_play = auto_play,
                             .remembered_account = remembered_account}) {
    // These links wait for the constructor's body because `heroes` is made before `chest`. They
    // must be set before the wake-up below, which may already use them.
    controller_.auto_play = &auto_play;
    heroes.treasures.rearm_after_progress = [this] { chest.countdowns.rearm_after_progress(); };
    heroes.treasures.rearm_after_levels = [this] { chest.countdowns.rearm_after_levels(); };
    woke_cleanly_ = start_up.wake_up();
}

// The pump stops first; the modules go before the controller and the scene they use.
GameScreen::~GameScreen() { pump_.reset(); }

void GameScreen::start() {
    // The result is only recorded: the pump is attached either way, and after the start operation,
    // so no tick is pumped before it has run.
    started_cleanly_ = start_up.start();
    pump_ = controller_.pump.attach(scene_->clock());
}

}  // namespace pq::app
