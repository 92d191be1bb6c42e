#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/device.hpp"
#include "app/system_toast.hpp"
#include "engine/credentials.hpp"
#include "engine/paths.hpp"
#include "engine/platform.hpp"
#include "engine/preferences.hpp"

namespace pq::app {

/// The device pieces of a desktop: the user's folders, the preferences, the remembered
/// password (the secret service when one answers, else a private file), links through
/// the desktop and system toasts on standard error.
class DesktopDevice {
public:
    /// `preferences_dir` keeps the preferences and the password file there instead of the
    /// user's configuration folder (tests, the headless driver, `--prefs-dir`).
    explicit DesktopDevice(std::optional<std::filesystem::path> preferences_dir = std::nullopt);

    /// The pieces as the screens take them, with the front end's (or a screenshot's) images.
    Device device(const engine::SpriteCatalog& sprites, SystemToast* toast = nullptr);

    const engine::AppPaths& paths() const { return paths_; }
    engine::DesktopPlatform& platform() { return platform_; }
    engine::Preferences& preferences() { return preferences_; }

private:
    engine::AppPaths paths_;
    engine::Preferences preferences_;
    std::unique_ptr<engine::CredentialStore> credentials_;
    engine::DesktopPlatform platform_;
    StderrToast toast_;
};

}  // namespace pq::app
