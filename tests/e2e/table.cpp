/*
 * Picks lines out of the JSON the client printed, keeping their order. with_key does the first
 * narrowing, dumps_of builds on it, and dump_of takes the first match.
 */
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
    // Going through with_key first matters: operator[] on a const json needs the key to exist.
    for (const json& line : with_key(lines, "control"))
        if (line["control"] == control) found.push_back(line);
    return found;
}

json dump_of(const std::vector<json>& lines, std::string_view control) {
    const auto found = dumps_of(lines, control);
    if (found.empty()) {
        // ADD_FAILURE lets the function run on, so an empty object goes back.
        ADD_FAILURE() << "no dump of " << control;
        return json::object();
    }
    return found.front();
}

bool has(const std::vector<json>& lines, const json& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

}  // namespace pq::e2e
