/*
 * Splits tagged text in one pass, with a stack of open colours whose top applies to the text being
 * gathered. Text collects in `current` and becomes a span when a tag is met or the input ends.
 * plain_text() runs the same parser and drops the colours, so both agree on what counts as a tag.
 */
#include "render/rich_text.hpp"

#include <optional>

#include "render/colors.hpp"

namespace pq::render {

namespace {

constexpr std::string_view open_prefix = "<color=";
constexpr std::string_view close_tag = "</color>";

/// An opening colour tag at the start of `text`: its colour and its length in bytes.
struct OpenTag {
    engine::Color color;
    std::size_t length;
};

std::optional<OpenTag> open_tag_at(std::string_view text) {
    if (!text.starts_with(open_prefix)) return std::nullopt;
    const std::size_t end = text.find('>', open_prefix.size());
    if (end == std::string_view::npos) return std::nullopt;
    const auto color = parse_hex_color(text.substr(open_prefix.size(), end - open_prefix.size()));
    if (!color) return std::nullopt;
    // For "<color=#FF0000>" the '>' is at index 14, so the colour is the 7 characters from index 7
    // and the length is 15.
    return OpenTag{*color, end + 1};
}

}  // namespace

std::vector<RichSpan> parse_rich_text(std::string_view text, engine::Color base) {
    std::vector<RichSpan> spans;
    std::vector<engine::Color> stack{base};
    std::string current;

    auto flush = [&] {
        if (current.empty()) return;
        // Neighbouring runs of equal colour are joined: "a</color>b" flushes at the stray tag but
        // still yields the single span "ab".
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
                // Must come before the push, because flush() colours the gathered text with the
                // top of the stack.
                flush();
                stack.push_back(tag->color);
                pos += tag->length;
                continue;
            }
            if (rest.starts_with(close_tag)) {
                flush();
                // The base colour at the bottom is never popped, so stack.back() stays valid.
                if (stack.size() > 1) stack.pop_back();
                pos += close_tag.size();
                continue;
            }
        }
        // A '<' that starts no recognised tag also ends up here and is kept as text.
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
