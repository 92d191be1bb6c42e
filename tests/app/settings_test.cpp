// The settings file: shipped defaults, a user's file over them, and clear words for a bad one.
#include <gtest/gtest.h>

#include <fstream>

#include "app/settings.hpp"
#include "client_fixture.hpp"
#include "game/command_line.hpp"

namespace pq::app {
namespace {

using test_support::TempFolder;

class SettingsTest : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of its statement, so the text is fully on
    // disk before the path is returned and loaded. Writing the same name again replaces the old
    // content.
    std::filesystem::path write(const std::string& name, const std::string& text) {
        const auto file = folder.path() / name;
        std::ofstream(file) << text;
        return file;
    }

    /// The message of the SettingsError that loading with `user_file` throws; empty when it loads.
    std::string failure(const std::filesystem::path& user_file) {
        // Only a SettingsError becomes a message; any other exception escapes and fails the test.
        try {
            (void)Settings::load(PQ_ASSET_DIR, user_file);
        } catch (const SettingsError& error) {
            return error.what();
        }
        return {};
    }

    TempFolder folder;
};

TEST_F(SettingsTest, ShippedDefaultsPointEverythingAtThisMachine) {
    // A user file that does not exist is no error: loading goes on with the shipped values alone.
    const Settings s = Settings::load(PQ_ASSET_DIR, folder.path() / "absent.json");
    for (const std::string& host : s.server_hosts) EXPECT_EQ(host, "127.0.0.1");
    EXPECT_FALSE(s.shiming);
    EXPECT_EQ(s.contact_number, "000000");
    // Repeats the absolute, normalised form that the links are expected to hold, so the test
    // passes even if PQ_ASSET_DIR is relative or contains "..".
    const std::string assets = std::filesystem::absolute(PQ_ASSET_DIR).lexically_normal().string();
    EXPECT_EQ(s.privacy_policy_url, "file://" + assets + "/docs/privacy.html");
    EXPECT_EQ(s.region_links[7], "file://" + assets + "/docs/groups.html#region7");
    EXPECT_EQ(s.connection.retry_first_delay_ms, 1000);
    EXPECT_EQ(s.connection.retry_max_delay_ms, 30000);
}

// The merge works key by key inside nested objects too: naming advertising.video_seconds changes
// it to 9, while app_name in the same object keeps its shipped value.
TEST_F(SettingsTest, UserFileOverridesOnlyTheKeysItNames) {
    const auto file = write("user.json", R"({"contact_number": "123456", "advertising": {"video_seconds": 9}})");
    const Settings s = Settings::load(PQ_ASSET_DIR, file);
    EXPECT_EQ(s.contact_number, "123456");
    EXPECT_EQ(s.advertising.video_seconds, 9);
    EXPECT_EQ(s.advertising.app_name, "Panelquest");
    EXPECT_EQ(s.server_hosts[14], "127.0.0.1");
}

// The cases run from broken syntax through unknown keys, wrong types, a wrong list length and
// numbers out of range to a rule between two keys: a first delay of 5000 with a maximum of 1000 is
// refused although each number is acceptable alone. Nested keys are reported by their dotted path.
TEST_F(SettingsTest, BadFilesAreRefusedNamingTheFileAndTheKey) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"contact_numbr": "1"})", "unknown setting \"contact_numbr\""},
        {R"({"advertising": {"speed": 1}})", "unknown setting \"advertising.speed\""},
        {R"({"shiming": "yes"})", "\"shiming\" must be true or false"},
        {R"({"server_hosts": ["127.0.0.1"]})", "\"server_hosts\" must be a list of 15 texts"},
        {R"({"advertising": {"load_delay_ms": -5}})", "\"advertising.load_delay_ms\" must be a whole number"},
        {R"({"connection": {"retry_first_delay_ms": 0}})", "\"connection.retry_first_delay_ms\" must be a whole number"},
        {R"({"connection": {"retry_first_delay_ms": 5000, "retry_max_delay_ms": 1000}})",
         "\"connection.retry_max_delay_ms\" must be at least connection.retry_first_delay_ms"},
        {R"({"connection": {"max_queued_replies": 0}})", "\"connection.max_queued_replies\" must be a whole number"},
        {R"([1, 2])", "must be an object"},
    };
    for (const auto& c : cases) {
        const auto file = write("bad.json", c.text);
        const std::string message = failure(file);
        // Each expected text is only a part of the message, so it is searched for instead of
        // compared whole.
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << " gave: " << message;
        EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
    }
}

TEST(CommandLine, ReadsEachOptionAndRefusesWhatItCannotUse) {
    const std::string_view good[] = {"--server", "127.0.0.1:4000", "--prefs-dir", "/tmp/p", "--settings", "s.json",
                                     "--assets", "a"};
    const CommandLine line = parse_command_line(good);
    ASSERT_TRUE(line.server);
    EXPECT_EQ(line.server->host, "127.0.0.1");
    EXPECT_EQ(line.server->port, "4000");
    EXPECT_EQ(line.prefs_dir, std::filesystem::path("/tmp/p"));
    EXPECT_EQ(line.settings, std::filesystem::path("s.json"));
    EXPECT_EQ(line.assets, std::filesystem::path("a"));

    // In order: an option without its value, a host name where a numeric address is needed, port
    // 0, a port above 65535, no port at all, an address of five parts, and an option that does not
    // exist.
    const std::vector<std::vector<std::string_view>> bad = {
        {"--server"}, {"--server", "localhost:4000"}, {"--server", "127.0.0.1:0"}, {"--server", "127.0.0.1:70000"},
        {"--server", "127.0.0.1"}, {"--server", "1.2.3.4.5:80"}, {"--fullscreen"},
    };
    for (const auto& arguments : bad) {
        EXPECT_THROW(parse_command_line(arguments), CommandLineError) << arguments.back();
    }
}

}  // namespace
}  // namespace pq::app
