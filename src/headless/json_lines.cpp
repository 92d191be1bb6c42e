#include "headless/json_lines.hpp"

#include <charconv>
#include <cmath>

namespace pq::headless {

void JsonLines::write(const nlohmann::ordered_json& object) {
    // Invalid UTF-8 (a reply's bytes) is replaced rather than refused: the line still prints.
    const std::string line = object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::lock_guard lock(mutex_);
    out_ << line << '\n';
    out_.flush();
}

nlohmann::ordered_json json_number(float value) {
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e9f)
        return static_cast<long long>(value);
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    double out = value;
    if (error == std::errc()) std::from_chars(digits, end, out);
    return out;
}

}  // namespace pq::headless
