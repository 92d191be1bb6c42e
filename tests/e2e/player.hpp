#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "table.hpp"

namespace pq::e2e {

/// One player's headless client, driven a line at a time: it registers `name` and signs in
/// on the server at `address` as it is made, its home and preferences in `folder`. Its wire
/// is logged, so what it received can be asked afterwards.
class Player {
public:
    Player(const std::filesystem::path& folder, const std::string& address, const std::string& name,
           const std::string& password = "pw-market");
    /// On the table's server, in the table's folder.
    Player(Table& table, const std::string& name, const std::string& password = "pw-market")
        : Player(table.folder.path(), table.server.address(), name, password) {}

    /// Runs the lines, then dumps `control` (a `list_...` name dumps a row: "list_button_wuqi 0")
    /// and returns the dump; fails the test when it does not come within `limit`.
    nlohmann::json run(std::initializer_list<std::string> lines, const std::string& control = "arry_text 21",
                       std::chrono::seconds limit = std::chrono::seconds(20));

    /// Whether the client received `reply` at some point.
    bool received(const std::string& reply) const;
    /// Whether some line it received starts with `prefix`.
    bool received_starting(const std::string& prefix) const;
    /// Whether some line it received holds `text`.
    bool received_text(const std::string& text) const;

    Finished finish();

private:
    Conversation client_;
};

/// Label `k` of a dump, or a text that says it is missing.
std::string label(const nlohmann::json& dump, std::size_t k);

}  // namespace pq::e2e
