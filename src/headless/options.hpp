#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pq::headless {

/// The command line options of a run without a window.
struct HeadlessOptions {
    bool headless = false;  ///< --headless
    std::string script;     ///< --script FILE, "-" for standard input
    bool log_wire = false;  ///< --log-wire
};

/// Takes `--headless`, `--script FILE` and `--log-wire` out of `arguments`, leaving the
/// client's own options. Throws app::CommandLineError for a script without --headless,
/// --headless without a script, or --log-wire without --headless.
HeadlessOptions take_headless_options(std::vector<std::string_view>& arguments);

std::string headless_usage();

}  // namespace pq::headless
