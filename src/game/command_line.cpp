/*
 * Turns the program's arguments into a `CommandLine` and picks the assets folder. Both jobs report
 * unusable input by throwing `CommandLineError`, with a message that names the option or the
 * folders concerned.
 */
#include "game/command_line.hpp"

#include <vector>

#include "install/data_dirs.hpp"

namespace pq::app {

// Walks the arguments once, left to right; a repeated option overwrites its earlier value.
// `--help` does not end the walk, so a bad option after it still throws.
CommandLine parse_command_line(std::span<const std::string_view> arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view option = arguments[i];
        if (option == "--help" || option == "-h") {
            line.help = true;
            continue;
        }
        // Checked before the value is looked for, so an unknown option at the end is reported as
        // unknown, not as lacking a value.
        if (option != "--prefs-dir" && option != "--settings" && option != "--server" && option != "--assets")
            throw CommandLineError("unknown option \"" + std::string(option) + "\"");
        if (i + 1 == arguments.size()) throw CommandLineError(std::string(option) + " needs a value");
        // Takes the next argument whatever it looks like and steps over it: in `--assets --help`,
        // the folder is "--help".
        const std::string_view value = arguments[++i];
        // The check above leaves only `--server` for the last branch.
        if (option == "--prefs-dir") line.prefs_dir = std::filesystem::path(value);
        else if (option == "--settings") line.settings = std::filesystem::path(value);
        else if (option == "--assets") line.assets = std::filesystem::path(value);
        else if (!(line.server = ServerAddress::parse(value)))
            throw CommandLineError("--server wants HOST:PORT with a dotted IPv4 host, not \"" + std::string(value) + "\"");
    }
    return line;
}

std::string usage_text() {
    return "usage: panelquest [options]\n"
           "  --server HOST:PORT  play on this server (every entry of the server table)\n"
           "  --prefs-dir DIR     keep the preferences and the remembered password in DIR\n"
           "  --settings FILE     settings over the shipped ones (default: settings.json in\n"
           "                      the user's configuration folder, when there is one)\n"
           "  --assets DIR        the folder of scenes, settings and images\n"
           "  --help              this text\n";
}

std::filesystem::path find_assets(const std::optional<std::filesystem::path>& asked,
                                  const std::filesystem::path& build_assets,
                                  const std::filesystem::path& program_dir) {
    // The `error_code` overloads make a folder that cannot be examined count as unusable instead
    // of throwing, so the search can go on.
    const auto usable = [](const std::filesystem::path& dir) {
        std::error_code ignored;
        return std::filesystem::exists(dir / "scenes", ignored) && std::filesystem::exists(dir / "settings.json", ignored);
    };
    // A folder asked for by name is final: when it is unusable, no other is tried in its place.
    if (asked) {
        if (!usable(*asked)) throw CommandLineError(asked->string() + " holds no scenes and settings");
        return *asked;
    }
    // The insertion below goes just before the last candidate, so this list must never be empty.
    std::vector<std::filesystem::path> candidates = install::data_dir_candidates(program_dir, build_assets);
    // A program copied next to an `assets` folder, as a hand-made bundle lays it out.
    if (!program_dir.empty()) candidates.insert(candidates.end() - 1, program_dir / "assets");
    std::string tried;
    for (const auto& dir : candidates) {
        if (usable(dir)) return dir;
        tried += (tried.empty() ? "" : ", ") + dir.string();
    }
    throw CommandLineError("no assets found in " + tried + "; name the folder with --assets");
}

}  // namespace pq::app
