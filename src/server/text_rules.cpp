#include "server/text_rules.hpp"

#include "net/wire.hpp"
#include "net/utf8.hpp"
#include "server/name_rules.hpp"

namespace pq::server {

namespace {

struct Wording {
    std::string_view empty;
    std::string_view too_long;
    std::string_view bad_character;
    std::string_view invisible;  ///< names only
};

const Wording& wording(TextKind kind) {
    static const Wording account{"账号不能为空", "账号太长了", "账号不能含有特殊符号", "账号不能含有看不见的字符"};
    static const Wording password{"密码不能为空", "密码太长了", "密码不能含有特殊符号"};
    static const Wording display{"名字不能为空", "名字太长了", "名字不能含有特殊符号", "名字不能含有看不见的字符"};
    static const Wording chat{"聊天内容不能为空", "聊天内容太长了", "聊天内容不能含有特殊符号"};
    switch (kind) {
        case TextKind::account_name: return account;
        case TextKind::password: return password;
        case TextKind::display_name: return display;
        case TextKind::chat_line: return chat;
    }
    return account;
}

}  // namespace

std::optional<std::string_view> refusal(TextKind kind, std::string_view text, int max_chars) {
    const Wording& words = wording(kind);
    if (text.empty()) return words.empty;
    // Names and chat reach other players' screens, so control characters are no better than separators.
    const bool safe = kind == TextKind::password ? net::is_record_text(text) : net::is_name_text(text);
    if (!net::is_valid_utf8(text) || !safe) return words.bad_character;
    // A name that hides characters or turns its text around can pass as another's.
    const bool name = kind == TextKind::account_name || kind == TextKind::display_name;
    if (name && has_invisible_character(text)) return words.invisible;
    if (net::utf8_length(text) > static_cast<std::size_t>(max_chars)) return words.too_long;
    return std::nullopt;
}

}  // namespace pq::server
