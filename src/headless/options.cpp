/*
 * Separates the options of a headless run from the rest of the command line and refuses
 * combinations that do not work together. Arguments it does not know are kept in their order for
 * the client. The caller's list is replaced only after the checks have passed, so an exception
 * leaves it as it was.
 */
#include "headless/options.hpp"

#include "game/command_line.hpp"
#include "headless/script.hpp"

namespace pq::headless {

HeadlessOptions take_headless_options(std::vector<std::string_view>& arguments) {
    HeadlessOptions options;
    // Kept apart from the script name, so that an empty name still counts as given.
    bool has_script = false;
    std::vector<std::string_view> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--log-wire") {
            options.log_wire = true;
        } else if (argument == "--script") {
            if (i + 1 == arguments.size()) throw app::CommandLineError("--script needs a file, or - for standard input");
            // Moves past the value, which is taken whatever it looks like: in "--script
            // --headless" the second word becomes the script name. When the option is repeated,
            // the last one holds.
            options.script = std::string(arguments[++i]);
            has_script = true;
        } else {
            rest.push_back(argument);
        }
    }
    if (options.headless && !has_script) throw app::CommandLineError("--headless needs --script FILE (or --script -)");
    if (has_script && !options.headless) throw app::CommandLineError("--script runs only with --headless");
    if (options.log_wire && !options.headless) throw app::CommandLineError("--log-wire works only with --headless");
    arguments = std::move(rest);
    return options;
}

std::string headless_usage() {
    return "\nwithout a window:\n"
           "  --headless          run a script instead of opening the window; prints JSON lines\n"
           "  --script FILE|-     the script to run (- reads standard input)\n"
           "  --log-wire          print every line sent and received ({\"sent\":...}, {\"recv\":...};\n"
           "                      passwords and the session pair are shown as ***)\n" +
           std::string(script_help());
}

}  // namespace pq::headless
