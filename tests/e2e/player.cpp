/*
 * Drives one headless client over its standard input and reads back the JSON lines it prints. The
 * constructor registers and signs in through run, so a finished Player is ready for commands;
 * finish ends the session. The received queries search the lines gathered so far and do not wait.
 */
#include "player.hpp"

namespace pq::e2e {

using nlohmann::json;

Player::Player(const std::filesystem::path& folder, const std::string& address, const std::string& name,
               const std::string& password)
    : client_(client_program,
              {"--headless", "--script", "-", "--server", address, "--prefs-dir", (folder / ("prefs-" + name)).string(),
               "--log-wire"},
              {folder / ("home-" + name)}) {
    // With run's default arguments this also waits for a dump of "arry_text 21", so the
    // constructor returns only after the sign-in replies.
    run({"tap-name tongyi", "tap arry_button 49", "type 0 " + name, "type 1 " + password, "tap arry_button 0",
         "wait-reply zhuce", "tap arry_button 1", "wait-reply login", "wait-reply getwuqi"});
}

json Player::run(std::initializer_list<std::string> lines, const std::string& control, std::chrono::seconds limit) {
    for (const std::string& line : lines) client_.say(line);
    // "list_button_wuqi 0" is sent as "dump-row list_button_wuqi 0", any other control with plain
    // "dump".
    const bool row = control.starts_with("list_");
    client_.say((row ? "dump-row " : "dump ") + control);
    return client_.await([&](const json& line) { return line.value("control", "") == control; }, limit);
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

bool Player::received_text(const std::string& text) const {
    for (const json& line : client_.lines())
        if (line.value("recv", "").find(text) != std::string::npos) return true;
    return false;
}

Finished Player::finish() {
    client_.say("quit");
    return client_.finish();
}

std::string label(const json& dump, std::size_t k) {
    // With two texts, k = 2 gives "(no label 2)", so a failed comparison names the gap.
    if (!dump.contains("texts") || k >= dump["texts"].size()) return "(no label " + std::to_string(k) + ")";
    return dump["texts"][k].get<std::string>();
}

}  // namespace pq::e2e
