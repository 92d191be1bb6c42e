/*
 * Turns requests and answers into single lines of JSON and back. Line breaks inside a text are
 * escaped by the JSON writer, so the newline added at the end is the only one in the line. Both
 * decoders start in parsed and turn JSON exceptions into ProtocolError.
 */
#include "server/admin/admin_protocol.hpp"

#include <nlohmann/json.hpp>

namespace pq::server::admin {

namespace {
using nlohmann::json;

json parsed(std::string_view line) {
    json value = json::parse(line, nullptr, false);
    if (value.is_discarded() || !value.is_object()) throw ProtocolError("not a JSON object");
    return value;
}
}  // namespace

std::string encode(const Request& request) {
    json value = {{"command", request.command}, {"args", request.args}, {"reason", request.reason}};
    if (request.until) value["until"] = *request.until;
    // Bytes that are not valid UTF-8 are replaced here; by default dump would throw on them.
    return value.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string encode(const Answer& answer) {
    return json{{"ok", answer.ok}, {"text", answer.text}}.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

Request decode_request(std::string_view line) {
    const json value = parsed(line);
    Request request;
    try {
        request.command = value.at("command").get<std::string>();
        // Missing args or reason fall back to empty, but a wrong type throws, as a missing command
        // does.
        request.args = value.value("args", std::vector<std::string>{});
        request.reason = value.value("reason", std::string{});
        if (value.contains("until") && !value["until"].is_null()) request.until = value["until"].get<std::int64_t>();
    } catch (const json::exception& error) {
        throw ProtocolError(std::string("bad request: ") + error.what());
    }
    return request;
}

Answer decode_answer(std::string_view line) {
    const json value = parsed(line);
    try {
        return {value.at("ok").get<bool>(), value.at("text").get<std::string>()};
    } catch (const json::exception& error) {
        throw ProtocolError(std::string("bad answer: ") + error.what());
    }
}

}  // namespace pq::server::admin
