#pragma once

#include "engine/credentials.hpp"
#include "engine/platform.hpp"
#include "engine/preferences.hpp"
#include "engine/sprites.hpp"

namespace pq::app {

class GameStore;
class SystemToast;

/// The device pieces the screens use. The program makes them (a desktop, or a test's
/// stand-ins) and they outlive every screen.
struct Device {
    engine::Preferences& preferences;
    engine::CredentialStore& credentials;  ///< the remembered password
    engine::Platform& platform;            ///< links, quitting, staying awake
    const engine::SpriteCatalog& sprites;  ///< the named images sprites are set through
    SystemToast& toast;
    GameStore* store = nullptr;            ///< the game store's services; none on the desktop
};

}  // namespace pq::app
