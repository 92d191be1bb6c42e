/*
 * Resolves the user's folders once and builds the preferences and the password store from them;
 * the Device it hands out refers to these pieces, so this object must outlive it.
 */
#include "app/desktop_device.hpp"

namespace pq::app {

namespace {

engine::AppPaths resolve(std::optional<std::filesystem::path> preferences_dir) {
    engine::PathOptions options;
    options.preferences_override = std::move(preferences_dir);
    return engine::resolve_app_paths(options);
}

}  // namespace

// paths_ is declared first, so it is ready before the two members that read it.
DesktopDevice::DesktopDevice(std::optional<std::filesystem::path> preferences_dir)
    : paths_(resolve(std::move(preferences_dir))),
      preferences_(paths_.preferences_dir),
      credentials_(engine::make_credential_store(paths_)) {}

Device DesktopDevice::device(const engine::SpriteCatalog& sprites, SystemToast* toast) {
    return Device{
        .preferences = preferences_,
        .credentials = *credentials_,
        .platform = platform_,
        .sprites = sprites,
        .toast = toast ? *toast : toast_,
        .store = nullptr,
    };
}

}  // namespace pq::app
