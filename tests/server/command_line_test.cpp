/*
 * Tests how settings come together from defaults, a JSON file and command-line options, where an
 * option beats the file and the file beats a default. Bad input has to raise SettingsError, and a
 * refused JSON text must leave the settings object as it was. The last test changes an environment
 * variable of the whole process and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/command_line.hpp"
#include "server/settings.hpp"
#include "support/temp_folder.hpp"

namespace pq::server {
namespace {

TEST(Settings, AppliesKnownKeysAndRefusesAnythingElseWithoutChangingSettings) {
    ServerSettings settings;
    apply_settings_json(R"({"port": 0, "idle_timeout_ms": 250, "host": "0.0.0.0", "sqlite_synchronous": "normal"})",
                        "test.json", settings);
    EXPECT_EQ(settings.port, 0);
    EXPECT_EQ(settings.idle_timeout_ms, 250);
    EXPECT_EQ(settings.host, "0.0.0.0");
    EXPECT_EQ(settings.sqlite_synchronous, "normal");

    // Pairs of a JSON text and a fragment of the message expected for it. The first text holds a
    // valid idle_timeout_ms of 5 beside the unknown key, so applying keys before all are checked
    // would show after the loop, where 250 is still expected.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"idle_timeout_ms": 5, "prot": 1})", "unknown setting \"prot\""},
        {R"({"port": "10005"})", "\"port\" must be a whole number"},
        {R"({"port": 70000})", "\"port\" must lie between 0 and 65535"},
        {R"({"max_line_bytes": -1})", "\"max_line_bytes\" must lie between"},
        {R"({"argon2_opslimit": 0})", "\"argon2_opslimit\" must lie between"},
        {R"({"session_token_bytes": 8})", "\"session_token_bytes\" must lie between 16"},
        {R"({"sqlite_synchronous": "off"})", "must be \"full\" or \"normal\""},
        {R"([1, 2])", "must hold one JSON object"},
        {R"({"port": )", "not JSON"},
    };
    for (const auto& [text, message] : bad) {
        SCOPED_TRACE(text);
        try {
            apply_settings_json(text, "test.json", settings);
            ADD_FAILURE() << "accepted";
        } catch (const SettingsError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
            // rfind from position 0 can match only at the start, so the message has to open with
            // the source name.
            EXPECT_EQ(std::string(error.what()).rfind("test.json", 0), 0u) << error.what();
        }
    }
    EXPECT_EQ(settings.idle_timeout_ms, 250);  // the refused files changed nothing

    // This call must not throw: each value is accepted alone, and check_settings is what compares
    // 5000 with 1000.
    apply_settings_json(R"({"sign_in_first_delay_ms": 5000, "sign_in_max_delay_ms": 1000})", "test.json", settings);
    EXPECT_THROW(check_settings(settings), SettingsError) << "the wait could never reach its first step";
}

TEST(CommandLine, OptionsOverrideTheSettingsFileWhateverTheirOrder) {
    const pq::test::TempFolder folder;
    const auto file = folder.write("settings.json", R"({"port": 1234, "host": "10.0.0.1", "daily_bonus_gold": 5})");

    const std::string file_text = file.string();
    // The views point into file_text, which has to outlive the parse. The port stands before
    // --config, so 4321 beats the file's 1234 only if the file is applied first.
    const std::vector<std::string_view> arguments = {"--port", "4321", "--config", file_text, "--db", "/tmp/x.sqlite3"};
    const CommandLine parsed = parse_command_line(arguments);
    EXPECT_EQ(parsed.settings.port, 4321);
    EXPECT_EQ(parsed.settings.host, "10.0.0.1");
    EXPECT_EQ(parsed.settings.daily_bonus_gold, 5);
    EXPECT_EQ(parsed.settings.db, "/tmp/x.sqlite3");

    const CommandLine defaults = parse_command_line({});
    EXPECT_EQ(defaults.settings.host, "127.0.0.1");
    EXPECT_EQ(defaults.settings.port, 10005);

    const std::vector<std::vector<std::string_view>> bad = {
        {"--port"}, {"--port", "x"}, {"--port", "65536"}, {"--verbose"}, {"--config", "/no/such/file.json"}};
    for (const auto& arguments_ : bad) EXPECT_THROW(parse_command_line(arguments_), SettingsError);
}

TEST(Settings, DefaultDatabaseFollowsTheDataFolder) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv runs, because the pointer from getenv may not survive a change of the
    // environment.
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(default_database_path(), "/data/home/panelquest/server.sqlite3");
    ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the standard says
    EXPECT_NE(default_database_path(), "relative/panelquest/server.sqlite3");
    if (saved) {
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace pq::server
