#pragma once

#include <filesystem>
#include <string>

#include "app/system_toast.hpp"
#include "engine/credentials.hpp"
#include "engine/platform.hpp"
#include "engine/preferences.hpp"
#include "engine/sprites.hpp"
#include "game/client.hpp"

// What the client benchmarks share: a device on a fresh folder and the client's options.
// A port that never answers comes from tests/support/silent_listener.hpp.
namespace pq::bench {

/// A device on a fresh folder whose player accepted both consents, so the client opens
/// on the game screen.
struct BenchDevice {
    BenchDevice();
    ~BenchDevice();
    BenchDevice(const BenchDevice&) = delete;
    BenchDevice& operator=(const BenchDevice&) = delete;

    app::Device device(const engine::SpriteCatalog& sprites);

    std::filesystem::path folder;
    engine::Preferences preferences;
    engine::FileCredentialStore credentials;
    engine::RecordingPlatform platform;
    app::RecordingToast toast;
};

/// The shipped assets and settings, every server entry at `port` on loopback.
app::ClientOptions client_options(std::uint16_t port);

/// The process's peak resident memory.
double peak_rss_mib();

}  // namespace pq::bench
