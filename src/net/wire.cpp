#include "net/wire.hpp"

#include <charconv>
#include <system_error>

namespace pq::net {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string> split_copy(std::string_view text, char separator) {
    std::vector<std::string> parts;
    for (auto part : split(text, separator)) parts.emplace_back(part);
    return parts;
}

bool is_field_text(std::string_view typed) {
    return typed.find_first_of("|;") == std::string_view::npos;
}

bool is_record_text(std::string_view typed) {
    return typed.find_first_of("|;[]^") == std::string_view::npos;
}

std::string_view render_bool(bool value) { return value ? "True" : "False"; }

std::string render_int(long long value) {
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

bool parse_int(std::string_view text, int& out) {
    if (text.empty()) return false;
    std::string_view digits = text;
    if (digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+') return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return false;
    out = value;
    return true;
}

bool parse_float(std::string_view text, float& out) {
    if (text.empty()) return false;
    std::string_view digits = text;
    if (digits.front() == '+') digits.remove_prefix(1);
    float value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return false;
    out = value;
    return true;
}

}  // namespace pq::net
