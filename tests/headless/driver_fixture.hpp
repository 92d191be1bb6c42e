#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/credentials.hpp"
#include "engine/preferences.hpp"
#include "game/client.hpp"
#include "headless/driver.hpp"
#include "headless/headless_platform.hpp"
#include "headless/json_lines.hpp"
#include "render/screenshot.hpp"
#include "support/running_server.hpp"
#include "support/temp_folder.hpp"

namespace pq::headless::testing {

using server::testing::LoopbackServer;
using server::testing::closed_port;

/// Which screen a fresh client opens on.
enum class FirstRun { home_screen, game_screen };

/// The driver over a client on fresh preferences (as `--prefs-dir` gives), against a
/// server on `port`, started as the program starts it. Output goes to a string.
class DriverHarness {
public:
    DriverHarness(std::uint16_t port, FirstRun first = FirstRun::home_screen);
    ~DriverHarness();

    /// Runs a whole script as the program runs a script file; returns the exit status.
    int run(std::string_view script);
    /// Runs one command line and expects it to fail with a message holding `fault`.
    void expect_failure(std::string_view line, std::string_view fault);

    /// Every JSON line printed so far, and those printed since the last call.
    std::vector<nlohmann::json> lines() const;
    std::vector<nlohmann::json> new_lines();
    std::string output() const { return out_.str(); }

    app::Client& client() { return *client_; }
    Driver& driver() { return *driver_; }

private:
    test::TempFolder folder_;
    std::ostringstream out_;
    std::size_t read_ = 0;
    JsonLines json_{out_};
    HeadlessPlatform platform_;
    ReportedToast toast_;
    engine::Preferences preferences_;
    engine::FileCredentialStore credentials_;
    std::unique_ptr<render::Screenshot> screenshots_;
    std::unique_ptr<app::Client> client_;
    std::unique_ptr<Driver> driver_;
};

}  // namespace pq::headless::testing
