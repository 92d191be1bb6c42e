#include "table.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace pq::e2e {

using nlohmann::json;

std::vector<json> with_key(const std::vector<json>& lines, std::string_view key) {
    std::vector<json> found;
    for (const json& line : lines)
        if (line.contains(key)) found.push_back(line);
    return found;
}

std::vector<json> dumps_of(const std::vector<json>& lines, std::string_view control) {
    std::vector<json> found;
    for (const json& line : with_key(lines, "control"))
        if (line["control"] == control) found.push_back(line);
    return found;
}

json dump_of(const std::vector<json>& lines, std::string_view control) {
    const auto found = dumps_of(lines, control);
    if (found.empty()) {
        ADD_FAILURE() << "no dump of " << control;
        return json::object();
    }
    return found.front();
}

bool has(const std::vector<json>& lines, const json& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

std::string label(const json& dump, std::size_t k) {
    if (!dump.contains("texts") || k >= dump["texts"].size()) return "(no label " + std::to_string(k) + ")";
    return dump["texts"][k].get<std::string>();
}

Player::Player(const std::filesystem::path& folder, const std::string& address, const std::string& name)
    : client_(client_program,
              {"--headless", "--script", "-", "--server", address, "--prefs-dir", (folder / ("prefs-" + name)).string(),
               "--log-wire"},
              {folder / ("home-" + name)}) {
    run({"tap-name tongyi", "tap arry_button 49", "type 0 " + name, "type 1 pw-market", "tap arry_button 0",
         "wait-reply zhuce", "tap arry_button 1", "wait-reply login", "wait-reply getwuqi"});
}

json Player::run(std::initializer_list<std::string> lines, const std::string& control) {
    for (const std::string& line : lines) client_.say(line);
    const bool row = control.starts_with("list_");
    client_.say((row ? "dump-row " : "dump ") + control);
    return client_.await([&](const json& line) { return line.value("control", "") == control; }, std::chrono::seconds(20));
}

bool Player::received(const std::string& reply) const {
    for (const json& line : client_.lines())
        if (line.value("recv", "") == reply) return true;
    return false;
}

bool Player::received_starting(const std::string& prefix) const {
    for (const json& line : client_.lines())
        if (line.value("recv", "").starts_with(prefix)) return true;
    return false;
}

Finished Player::finish() {
    client_.say("quit");
    return client_.finish();
}

}  // namespace pq::e2e
