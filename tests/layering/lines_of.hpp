#pragma once

#include <string>
#include <vector>

namespace pq::layering {

/// What a check found, a line each, for a failing expectation's message.
inline std::string lines_of(const std::vector<std::string>& found) {
    std::string text;
    for (const std::string& line : found) text += line + "\n";
    return text;
}

}  // namespace pq::layering
