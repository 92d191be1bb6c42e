// panelquest-server: the reference game server. Listens until SIGINT or SIGTERM.
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "server/command_line.hpp"
#include "server/server.hpp"

int main(int argc, char** argv) {
    // Starts at argv + 1 to leave out the program name.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    pq::server::CommandLine options;
    try {
        options = pq::server::parse_command_line(arguments);
    } catch (const pq::server::SettingsError& error) {
        std::cerr << "panelquest-server: " << error.what() << '\n' << pq::server::usage_text();
        return 2;
    }
    // Answered before a Server is constructed, so asking for help never starts one.
    if (options.help) {
        std::cout << pq::server::usage_text();
        return 0;
    }

    try {
        pq::server::Server server(options.settings, std::cerr);
        // Has to come before run(), which does not return until the server stops. Exit status 1
        // means the server failed, 2 a bad command line.
        server.stop_on_signals();
        server.run();
    } catch (const std::exception& error) {
        std::cerr << "panelquest-server: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
