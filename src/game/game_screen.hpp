#pragma once

#include <memory>

#include "app/account_changes.hpp"
#include "app/auto_play_settings.hpp"
#include "app/connection_banner.hpp"
#include "app/consent_dialog.hpp"
#include "app/denglu.hpp"
#include "app/help_and_exit.hpp"
#include "app/platform_services.hpp"
#include "app/region_choice.hpp"
#include "app/remembered_account.hpp"
#include "app/sign_in.hpp"
#include "app/sound_setting.hpp"
#include "app/start_up.hpp"
#include "app/store_sign_in.hpp"
#include "app/ui_scale_setting.hpp"
#include "battle/feature.hpp"
#include "chest/feature.hpp"
#include "economy/feature.hpp"
#include "game/screen.hpp"
#include "heroes/feature.hpp"

namespace pq::app {

struct GameScreenOptions {
    ControllerSettings controller;
    RewardedVideoOptions video;
};

/// The game scene with its controller and every feature module, made in order: the
/// controller's defaults, then the modules (each adds its reply handlers and its wiring),
/// then the wake-up. `start()` runs the start operation and starts the tick pump.
///
/// Features of later work join here: construct the module after the ones it needs and
/// set the controller's typed pointers to what it offers others.
class GameScreen final : public Screen {
    // First: the modules below hold references into both.
    std::unique_ptr<engine::Scene> scene_;
    denglu controller_;

public:
    GameScreen(std::unique_ptr<engine::Scene> scene, const Settings& settings, Device device,
               GameScreenOptions options);
    ~GameScreen() override;

    engine::Scene& scene() override { return *scene_; }
    /// The start operation; the pump runs from the next fixed tick even if a step failed.
    void start() override;

    denglu& controller() { return controller_; }
    bool woke_cleanly() const { return woke_cleanly_; }
    bool started_cleanly() const { return started_cleanly_; }

    // The modules, in the order they are made (for tests and the headless driver).
    PlatformServices platform;
    ConnectionBanner connection_banner;
    RememberedAccount remembered_account;
    SoundSetting sound;
    AutoPlaySettings auto_play;
    RegionChoice regions;
    ConsentDialog consent;
    SignIn sign_in;
    AccountChanges account_changes;
    StoreSignIn store_sign_in;
    HelpAndExit help_and_exit;
    UiScaleSetting ui_scale;
    heroes::Feature heroes;
    economy::Feature economy;
    chest::Feature chest;
    battle::Feature battle;
    StartUp start_up;

private:
    engine::Clock::Subscription pump_;
    bool woke_cleanly_ = false;
    bool started_cleanly_ = false;
};

}  // namespace pq::app
