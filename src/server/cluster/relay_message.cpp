/*
 * Converts relay messages to and from their bar-separated text. Encoding and decoding must agree
 * on which kinds carry a player and which a line, so a change to one needs the same change in the
 * other. Decoding consumes the text from the left and gives nothing at the first part that does
 * not fit.
 */
#include "server/cluster/relay_message.hpp"

#include <charconv>

namespace pq::server {

namespace {
// The whole text must be a positive number: "42" passes, while "42x", "0" and "" fail. A failure
// may still have written `out`, so callers drop the message.
bool parse_player(std::string_view text, PlayerId& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out > 0;
}
}  // namespace

std::string RelayMessage::encoded() const {
    std::string text(1, static_cast<char>(kind));
    text += '|';
    text += node;
    if (kind == Kind::deliver || kind == Kind::signed_in || kind == Kind::kick) text += '|' + std::to_string(player);
    // The line goes last because it may hold bars itself; `d|n1|42|a|b` decodes to the line `a|b`.
    // The node must hold none.
    if (kind != Kind::signed_in) text += '|' + line;
    return text;
}

std::optional<RelayMessage> RelayMessage::decode(std::string_view text) {
    if (text.size() < 2 || text[1] != '|') return std::nullopt;
    RelayMessage message;
    const char kind = text[0];
    // Checked before the cast, so `kind` only ever holds a named enumerator.
    if (kind != 'd' && kind != 'a' && kind != 's' && kind != 'k' && kind != 'q' && kind != 'r') return std::nullopt;
    message.kind = static_cast<Kind>(kind);
    text.remove_prefix(2);

    // Cuts off the part before the next bar, and the bar; without a bar the text stays untouched.
    const auto take = [&text]() -> std::optional<std::string_view> {
        const std::size_t bar = text.find('|');
        if (bar == std::string_view::npos) return std::nullopt;
        const std::string_view part = text.substr(0, bar);
        text.remove_prefix(bar + 1);
        return part;
    };
    // Here the player ends the text with no bar after it, so the remainder is parsed whole instead
    // of through `take`.
    if (message.kind == Kind::signed_in) {
        const auto node = take();
        if (!node) return std::nullopt;
        message.node = std::string(*node);
        if (!parse_player(text, message.player)) return std::nullopt;
        return message;
    }
    const auto node = take();
    if (!node) return std::nullopt;
    message.node = std::string(*node);
    if (message.kind == Kind::deliver || message.kind == Kind::kick) {
        const auto player = take();
        if (!player || !parse_player(*player, message.player)) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    message.line = std::string(text);
    return message;
}

}  // namespace pq::server
