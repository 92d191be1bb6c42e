/*
 * Runs a script against a client without a window and turns the outcome into JSON lines and an
 * exit status. run_headless opens the script, builds the device, client and driver, then hands
 * over to run_commands, which parses the lines and gives each command to run_one. A failing
 * command is caught in run_one, an unreadable line in run_commands, and a failure during start-up
 * in run_headless.
 */
#include "headless/program.hpp"

#include <fstream>

#include "headless/wire_log.hpp"
#include "render/screenshot.hpp"

namespace pq::headless {

namespace {

void report_error(JsonLines& out, const std::string& what, int line = 0) {
    nlohmann::ordered_json error = {{"error", what}};
    // Script lines count from 1, so the default 0 marks an error that belongs to no line, and the
    // field is left out.
    if (line > 0) error["line"] = line;
    out.write(error);
}

/// The command as an error quotes it. Typed text stays out, as it may be a password: the
/// output is meant to be kept and shared, like the wire log.
std::string quoted(const Command& command) {
    // Rebuilt from the parsed action, since command.text holds the typed words: `type 3 hello` is
    // quoted as `type 3 ***`.
    if (const auto* type = std::get_if<TypeText>(&command.action))
        return "type " + std::to_string(type->field) + " " + std::string(redacted_field);
    return command.text;
}

/// Runs one command; false when the script is to end. Sets `status` on failure.
bool run_one(Driver& driver, JsonLines& out, const Command& command, int& status) {
    try {
        const Driver::Next next = driver.run(command);
        // This only reports the quit; whether the script goes on depends on `next` alone.
        if (driver.game_quit()) out.write({{"quit", "the game quit"}, {"line", command.line}});
        return next == Driver::Next::go_on;
    } catch (const std::exception& error) {
        report_error(out, "line " + std::to_string(command.line) + " (" + quoted(command) + "): " + error.what(),
                     command.line);
        status = command_failed;
        return false;
    }
}

}  // namespace

int run_commands(Driver& driver, JsonLines& out, std::istream& script, bool whole_first) {
    int status = script_done;
    try {
        if (whole_first) {
            // parse_script returns only when every line has parsed, so a ScriptError from here
            // means that no command has run.
            for (const Command& command : parse_script(script))
                if (!run_one(driver, out, command, status)) break;
            return status;
        }
        std::string text;
        // Each command runs before the next line is read, so a bad line ends the run with the
        // earlier commands already carried out.
        for (int line = 1; std::getline(script, text); ++line)
            if (const auto command = parse_line(text, line))
                if (!run_one(driver, out, *command, status)) break;
    } catch (const ScriptError& error) {
        report_error(out, error.what(), error.line());
        return bad_script;
    }
    return status;
}

int run_headless(app::ClientOptions client_options, app::DesktopDevice& desktop, const render::RenderSettings& render,
                 const HeadlessOptions& options, std::ostream& out_stream, std::istream& standard_input) {
    JsonLines out(out_stream);
    // Declared outside the block that opens it, because `script` may point to it until the run
    // ends.
    std::ifstream file;
    std::istream* script = &standard_input;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            report_error(out, "cannot read the script " + options.script);
            return bad_script;
        }
        script = &file;
    }

    // Both hooks live outside the try block and so outlast the client that uses them; they refer
    // to `out`, which is declared earlier still.
    HeadlessPlatform platform([&out](std::string_view url) { out.write({{"link", url}}); });
    ReportedToast toast([&out](std::string_view text) { out.write({{"toast", text}}); });
    try {
        render::Screenshot screenshots(render);
        const app::Device desktop_parts = desktop.device(screenshots.sprites());
        // Keeps the desktop's preferences, credentials and sprites, but puts the reporting
        // platform and toast in place of its own and supplies no store.
        const app::Device device{
            .preferences = desktop_parts.preferences,
            .credentials = desktop_parts.credentials,
            .platform = platform,
            .sprites = desktop_parts.sprites,
            .toast = toast,
            .store = nullptr,
        };
        app::Client client(std::move(client_options), device);
        DriverSettings settings;
        settings.log_wire = options.log_wire;
        settings.input = render.input;
        settings.animation = render.animation;
        Driver driver(client, out, screenshots, platform, settings);
        driver.start();
        return run_commands(driver, out, *script, script != &standard_input);
    } catch (const std::exception& error) {
        report_error(out, std::string("the client cannot start: ") + error.what());
        return command_failed;
    }
}

}  // namespace pq::headless
