#pragma once

#include <optional>
#include <string_view>

namespace pq::server {

/// What a typed text is used as; each kind has its own length setting and wording.
enum class TextKind { account_name, password, display_name, chat_line };

/// The refusal notice for a typed text that cannot be stored: empty, longer than
/// `max_chars` characters, not UTF-8, or holding a separator of the wire (`|` `;` `[`
/// `]` `^`; names become parts of records other players decode), or for a name or a chat
/// line a control character (below U+0020, and U+007F), and for a name a character that
/// shows nothing or turns the text around (`has_invisible_character`). Empty when it is fine.
std::optional<std::string_view> refusal(TextKind kind, std::string_view text, int max_chars);

}  // namespace pq::server
