/*
 * Builds a headless driver over a real client that keeps its preferences and password in a
 * temporary folder, and lets tests run whole scripts, run single lines that must fail, and read
 * back what was printed. Links, toasts and the driver's own reports go through one JSON writer
 * into one string. lines() parses that string afresh on each call, and new_lines() skips the lines
 * counted at its last call.
 */
#include "driver_fixture.hpp"

#include <gtest/gtest.h>

#include "headless/front_end_settings.hpp"
#include "headless/program.hpp"
#include "net/wire.hpp"

namespace pq::headless::testing {

DriverHarness::DriverHarness(std::uint16_t port, FirstRun first)
    : platform_([this](std::string_view url) { json_.write({{"link", url}}); }),
      toast_([this](std::string_view text) { json_.write({{"toast", text}}); }),
      preferences_(folder_.path()),
      credentials_(folder_.path() / "password") {
    // Both keys are stored before the client is built below, so it finds them when it picks its
    // opening screen.
    if (first == FirstRun::game_screen) {
        preferences_.set_string("yinsi2", "1");
        preferences_.set_string("yinsi1", "1");
    }
    app::ClientOptions options;
    options.assets_dir = PQ_ASSET_DIR;
    options.settings = app::Settings::load(PQ_ASSET_DIR, {});
    options.server = app::ServerAddress{"127.0.0.1", net::render_int(port)};
    const render::RenderSettings render = front_end_settings(options.settings, PQ_ASSET_DIR);
    screenshots_ = std::make_unique<render::Screenshot>(render);
    // The options are moved away here, so front_end_settings has to read them first. The
    // screenshot object also has to exist by now, because the client's device takes its sprites.
    client_ = std::make_unique<app::Client>(
        std::move(options), app::Device{preferences_, credentials_, platform_, screenshots_->sprites(), toast_, nullptr});
    DriverSettings settings;
    settings.log_wire = true;
    settings.reply_poll = std::chrono::milliseconds(5);
    driver_ = std::make_unique<Driver>(*client_, json_, *screenshots_, platform_, settings);
    driver_->start();
}

DriverHarness::~DriverHarness() {
    // The driver was built on a reference to the client, so it has to go before the client does.
    driver_.reset();
    client_.reset();
}

int DriverHarness::run(std::string_view script) {
    std::istringstream in{std::string(script)};
    return run_commands(*driver_, json_, in, true);
}

void DriverHarness::expect_failure(std::string_view line, std::string_view fault) {
    const auto command = parse_line(line, 1);
    ASSERT_TRUE(command) << line;
    try {
        // Called on the driver directly, not through run_commands, so the exception arrives here
        // instead of turning into an exit status.
        driver_->run(*command);
        ADD_FAILURE() << "\"" << line << "\" ran";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string_view(error.what()).find(fault), std::string_view::npos)
            << line << " -> " << error.what();
    }
}

std::vector<nlohmann::json> DriverHarness::lines() const {
    std::vector<nlohmann::json> parsed;
    std::istringstream in(out_.str());
    for (std::string line; std::getline(in, line);) parsed.push_back(nlohmann::json::parse(line));
    return parsed;
}

std::vector<nlohmann::json> DriverHarness::new_lines() {
    std::vector<nlohmann::json> all = lines();
    // With 3 lines read before and 5 printed by now, the copy starts at index 3 and holds two
    // lines. The min keeps the start from passing the end.
    std::vector<nlohmann::json> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(read_, all.size())), all.end());
    read_ = all.size();
    return fresh;
}

}  // namespace pq::headless::testing
