#include "net/wire.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace pq::net {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    // Every line read and sent is split: one allocation for all its fields.
    parts.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1);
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

bool is_name_text(std::string_view typed) {
    if (!is_record_text(typed)) return false;
    for (const char c : typed) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::string_view render_bool(bool value) { return value ? "True" : "False"; }

std::string render_int(long long value) {
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

namespace {

/// The whole text as one number, whatever the locale: an optional sign, then a digit (or
/// a fraction's point). `from_chars` does not take a leading '+', so it is skipped here;
/// the digit rule keeps out "+-5", "inf" and "nan", which `from_chars` would read.
template <class Number>
bool parse_number(std::string_view text, Number& out) {
    const bool plus = text.starts_with('+');
    if (plus) text.remove_prefix(1);
    const std::string_view unsigned_part = !plus && text.starts_with('-') ? text.substr(1) : text;
    if (unsigned_part.empty() || !(std::isdigit(static_cast<unsigned char>(unsigned_part.front())) ||
                                   unsigned_part.front() == '.'))
        return false;
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace

bool parse_int(std::string_view text, int& out) { return parse_number(text, out); }

bool parse_float(std::string_view text, float& out) { return parse_number(text, out); }

}  // namespace pq::net
