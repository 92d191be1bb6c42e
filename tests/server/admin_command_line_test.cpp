// How panelquest-admin reads its command line: the socket, the reason and the end of a
// ban or mute, then the command and its words.
#include <gtest/gtest.h>

#include <fstream>

#include "admin_command_line.hpp"
#include "support/temp_folder.hpp"

namespace pq::admin_tool {
namespace {

constexpr std::int64_t now = 1'700'000'000;

CommandLine parsed(std::vector<std::string_view> arguments, std::string_view environment = "") {
    return parse_command_line(arguments, now, environment);
}

TEST(AdminCommandLine, EndTimesAndDurations) {
    struct Case {
        std::string_view text;
        std::int64_t seconds;
    };
    for (const Case& c : std::vector<Case>{{"2023-11-14T22:13Z", 1'699'999'980},
                                           {"2023-11-14T22:13:20Z", now},
                                           {"1700003600", 1'700'003'600}})
        EXPECT_EQ(parse_end_time(c.text), c.seconds) << c.text;
    for (const Case& c : std::vector<Case>{{"90s", 90}, {"30m", 1800}, {"12h", 43200}, {"7d", 604800}})
        EXPECT_EQ(parse_duration(c.text), c.seconds) << c.text;
    for (const std::string_view bad : {"", "s", "0m", "-3h", "5w", "1.5h", "h5"})
        EXPECT_THROW(parse_duration(bad), UsageError) << bad;
    // A time without its zone would be read in some zone of the machine's choosing.
    for (const std::string_view bad : {"2023-11-14T22:13", "2023-11-14 22:13Z", "tomorrow", "2023-13-01T00:00Z"})
        EXPECT_THROW(parse_end_time(bad), UsageError) << bad;
}

TEST(AdminCommandLine, OptionsThenTheCommandAndItsWords) {
    const CommandLine ban = parsed({"--socket", "/run/a.sock", "--reason", "外挂", "--for", "2h", "ban", "甲"});
    EXPECT_EQ(ban.socket, "/run/a.sock");
    EXPECT_EQ(ban.request.command, "ban");
    EXPECT_EQ(ban.request.args, std::vector<std::string>{"甲"});
    EXPECT_EQ(ban.request.reason, "外挂");
    EXPECT_EQ(ban.request.until, now + 7200);

    // Words after the command are its own, even ones that look like options.
    const CommandLine announce = parsed({"announce", "--for", "all"}, "/run/env.sock");
    EXPECT_EQ(announce.socket, "/run/env.sock");
    EXPECT_EQ(announce.request.args, (std::vector<std::string>{"--for", "all"}));
    EXPECT_FALSE(announce.request.until);

    test::TempFolder folder;
    const auto config = folder.path() / "server.json";
    std::ofstream(config) << R"({"port": 10005, "admin_socket": "/run/from-config.sock"})";
    EXPECT_EQ(parsed({"--config", config.string(), "players"}).socket, "/run/from-config.sock");
    std::ofstream(config) << R"({"port": 10005})";
    EXPECT_THROW(parsed({"--config", config.string(), "players"}), UsageError);

    for (const auto& bad : std::vector<std::vector<std::string_view>>{
             {"players"},                                             // no socket anywhere
             {"--socket", "a", "--config", "b", "players"},           // two sockets
             {"--socket", "a"},                                       // no command
             {"--socket", "a", "--for", "1h", "--until", "5", "ban", "x"},  // two ends
             {"--socket", "a", "--reason"},                           // an option without its value
             {"--socket", "a", "--force", "players"}})
        EXPECT_THROW(parsed(bad), UsageError);
    EXPECT_TRUE(parsed({"--help"}).help);
}

}  // namespace
}  // namespace pq::admin_tool
