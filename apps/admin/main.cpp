// panelquest-admin: the operators' tool. Sends one command to a running server over its
// admin socket and prints the answer.
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string_view>
#include <vector>

#include "admin_client.hpp"
#include "admin_command_line.hpp"

int main(int argc, char** argv) {
    using namespace pq::admin_tool;
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const char* environment = std::getenv("PANELQUEST_ADMIN_SOCKET");
    CommandLine options;
    try {
        // getenv gives null for an unset variable, from which no string_view may be built; the
        // empty string stands for "not set" in the parser.
        options = parse_command_line(arguments, static_cast<std::int64_t>(std::time(nullptr)),
                                     environment ? environment : "");
    } catch (const UsageError& error) {
        std::cerr << "panelquest-admin: " << error.what() << "\n\n" << usage_text();
        return 2;
    }
    // Must come before ask, since a help request carries no socket path.
    if (options.help) {
        std::cout << usage_text();
        return 0;
    }
    try {
        const auto answer = ask(options.socket, options.request);
        // A refusal's text goes to stderr, which keeps it out of output a script captures. A
        // newline is added only where the text lacks one.
        if (!answer.text.empty())
            (answer.ok ? std::cout : std::cerr) << answer.text << (answer.text.ends_with('\n') ? "" : "\n");
        return answer.ok ? 0 : 1;
    } catch (const ConnectionError& error) {
        std::cerr << "panelquest-admin: " << error.what() << '\n';
        return 3;
    }
}
