#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "support/programs.hpp"
#include "support/temp_folder.hpp"

// What the end-to-end tests share: a server with a home for the client, and reading the
// driver's JSON lines.
namespace pq::e2e {

/// A temporary home with a server in it and the client's arguments for it.
struct Table {
    Table() = default;
    /// A server with more settings, as JSON members: `"starting_level": 80`.
    explicit Table(std::string server_settings) : server(folder.path(), 0, std::move(server_settings)) {}

    test::TempFolder folder;
    ServerProcess server{folder.path()};
    Environment environment{folder.path() / "home"};

    std::vector<std::string> client_arguments(const std::filesystem::path& script) const {
        return {"--headless", "--script", script.string(), "--server", server.address(),
                "--prefs-dir", (folder.path() / "prefs").string(), "--log-wire"};
    }
};

/// The lines that have `key`.
std::vector<nlohmann::json> with_key(const std::vector<nlohmann::json>& lines, std::string_view key);

/// Every dump of `control` ("arry_text 21", "list_button_juese 0"), in order.
std::vector<nlohmann::json> dumps_of(const std::vector<nlohmann::json>& lines, std::string_view control);

/// The first dump of `control`; fails the test when there is none.
nlohmann::json dump_of(const std::vector<nlohmann::json>& lines, std::string_view control);

bool has(const std::vector<nlohmann::json>& lines, const nlohmann::json& wanted);

}  // namespace pq::e2e
