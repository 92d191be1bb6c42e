#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "line_client.hpp"
#include "support/running_server.hpp"

namespace pq::server::testing {

/// One reply split on '|'.
using ReplyFields = std::vector<std::string>;

/// A player on a raw loopback connection: registers and signs in on construction, then
/// sends requests with its session pair and reads the replies as lines. Every gold label
/// (`jb_b`) must be followed by the hidden balance (`jb`) with the same gold; the player
/// checks that and reads past it, so tests name the gold once.
class TestPlayer {
public:
    enum class Account { register_first, existing };

    TestPlayer(std::uint16_t port, std::string name, Account account = Account::register_first,
               std::string password = "pw");

    /// Sends `request` with the pair appended.
    void send(std::string_view request);
    /// The next reply; fails the test (and gives "") when none comes.
    std::string next();
    /// Sends and returns the first reply.
    std::string ask(std::string_view request);
    /// Reads replies until one of `type` and returns its fields; the replies before it
    /// are kept in `skipped()`. Fails the test when none comes.
    ReplyFields until(std::string_view type);
    const std::vector<std::string>& skipped() const { return skipped_; }
    /// True when no reply arrives within a short wait.
    bool silent();

    /// The replies the sign-in sent after `login`.
    const std::vector<std::string>& sign_in_replies() const { return sign_in_replies_; }
    const std::string& sjs() const { return sjs_; }
    const std::string& szzz() const { return szzz_; }
    LineClient& line() { return line_; }

private:
    std::optional<std::string> read(std::chrono::milliseconds timeout = LineClient::wait);

    LineClient line_;
    std::string sjs_;
    std::string szzz_;
    std::vector<std::string> sign_in_replies_;
    std::vector<std::string> skipped_;
};

/// A test with a real server of its own on loopback, started when the test asks, maybe
/// with content files of a profile.
class ServerTest : public ::testing::Test {
protected:
    TempFolder folder;
    ServerSettings settings = test_settings(folder.path());
    std::optional<RunningServer> server;

    void start() { server.emplace(settings); }
    /// Starts the server with one shipped content file changed by `change`.
    void start_with(std::string_view file, const std::function<void(nlohmann::json&)>& change);
};

/// The fields of a reply line.
ReplyFields fields_of(std::string_view reply);

/// Writes into `folder` a copy of the shipped content file `name` with `change` applied,
/// for a content profile.
void write_profile_file(const std::filesystem::path& folder, std::string_view name,
                        const std::function<void(nlohmann::json&)>& change);

}  // namespace pq::server::testing
