#pragma once

#include <string>

namespace pq::app {

class AutoPlaySettings;
class ConsentDialog;
class PlatformServices;
class RememberedAccount;
class SoundSetting;
class StoreSignIn;
class denglu;

/// The modules whose steps the wake-up and start operations run in between the wiring.
struct StartUpModules {
    PlatformServices& platform;
    ConsentDialog& consent;
    SoundSetting& sound;
    StoreSignIn& store_sign_in;
    AutoPlaySettings& auto_play;
    RememberedAccount& remembered_account;
};

/// The game screen's wake-up and start operations, in the game's order: the exception
/// overlay first, the sound, the auto-play settings, every control wired at its array's
/// step, the generated rows and fighter slots, the region and the remembered account,
/// the connection, and the signed-out screen with the sign-in panel.
///
/// A step that fails ends the operation there, reported on the exception overlay: a scene
/// without a control the step needs. A server that cannot be reached is no such failure:
/// the connection retries on its own, the banner says so, and start-up goes on.
class StartUp {
public:
    StartUp(denglu& controller, StartUpModules modules) : controller_(controller), modules_(modules) {}

    /// Returns false when a step failed (and was reported).
    bool wake_up();
    bool start();

    /// The step start() is at, or the one it failed at: for tests and the trace.
    const std::string& current_step() const { return step_; }

private:
    void run_start();

    denglu& controller_;
    StartUpModules modules_;
    std::string step_;
};

}  // namespace pq::app
