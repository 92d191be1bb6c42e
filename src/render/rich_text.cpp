#include "render/rich_text.hpp"

#include <optional>

namespace pq::render {

namespace {

constexpr std::string_view open_prefix = "<color=#";
constexpr std::string_view close_tag = "</color>";

std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<float> hex_channel(std::string_view two) {
    const auto hi = hex_digit(two[0]);
    const auto lo = hex_digit(two[1]);
    if (!hi || !lo) return std::nullopt;
    return static_cast<float>(*hi * 16 + *lo) / 255.0f;
}

/// An opening colour tag at the start of `text`: its colour and its length in bytes.
struct OpenTag {
    engine::Color color;
    std::size_t length;
};

std::optional<OpenTag> open_tag_at(std::string_view text) {
    if (!text.starts_with(open_prefix)) return std::nullopt;
    const std::size_t digits_start = open_prefix.size();
    const std::size_t end = text.find('>', digits_start);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view digits = text.substr(digits_start, end - digits_start);
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i * 2 < digits.size(); ++i) {
        const auto value = hex_channel(digits.substr(i * 2, 2));
        if (!value) return std::nullopt;
        channels[i] = *value;
    }
    return OpenTag{{channels[0], channels[1], channels[2], channels[3]}, end + 1};
}

}  // namespace

std::vector<RichSpan> parse_rich_text(std::string_view text, engine::Color base) {
    std::vector<RichSpan> spans;
    std::vector<engine::Color> stack{base};
    std::string current;

    auto flush = [&] {
        if (current.empty()) return;
        if (!spans.empty() && spans.back().color == stack.back())
            spans.back().text += current;
        else
            spans.push_back({current, stack.back()});
        current.clear();
    };

    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view rest = text.substr(pos);
        if (rest[0] == '<') {
            if (const auto tag = open_tag_at(rest)) {
                flush();
                stack.push_back(tag->color);
                pos += tag->length;
                continue;
            }
            if (rest.starts_with(close_tag)) {
                flush();
                if (stack.size() > 1) stack.pop_back();
                pos += close_tag.size();
                continue;
            }
        }
        current.push_back(rest[0]);
        ++pos;
    }
    flush();
    return spans;
}

std::string plain_text(std::string_view text) {
    std::string out;
    for (const auto& span : parse_rich_text(text, {})) out += span.text;
    return out;
}

}  // namespace pq::render
