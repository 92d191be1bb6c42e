#pragma once

#include <istream>
#include <ostream>

#include "app/desktop_device.hpp"
#include "game/client.hpp"
#include "headless/driver.hpp"
#include "headless/options.hpp"
#include "render/settings.hpp"

namespace pq::headless {

/// Exit statuses of a headless run.
enum ExitStatus : int {
    script_done = 0,     ///< every command ran, or the script or the game quit
    command_failed = 1,  ///< a command failed, or the client could not start
    bad_script = 2,      ///< the script cannot be read or has a line that is not a command
};

/// `panelquest --headless`: the client on the user's (or --prefs-dir's) preferences,
/// without a window, running the script named in `options` and printing JSON lines on
/// `out`. A script file is read whole first, so a bad line stops it before anything runs;
/// standard input runs line by line as it comes. Returns an ExitStatus.
int run_headless(app::ClientOptions client, app::DesktopDevice& desktop, const render::RenderSettings& render,
                 const HeadlessOptions& options, std::ostream& out, std::istream& standard_input);

/// Runs commands one by one until one fails or the script or the game quits; prints
/// {"error":...} for the failing one. Returns an ExitStatus.
int run_commands(Driver& driver, JsonLines& out, std::istream& script, bool whole_first);

}  // namespace pq::headless
