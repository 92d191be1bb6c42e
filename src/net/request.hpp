#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/session.hpp"

namespace pq::net {

/// Builds one request line: the command word, then each field after a `|`, then either
/// the session pair or the client version.
///
/// Every text field is checked as it is added. Text holding `|` or `;` would spill into
/// the next field or end the line early, so such a request is refused: the finishing
/// call returns nothing and the caller sends nothing. Names that end up inside records
/// other players decode (display, account, skin and city names) are added with `name`,
/// which also refuses the record separators `[`, `]` and `^` and control characters.
///
///     if (auto line = Request("change_name").name(typed).with_session(globe.sjs, globe.szzz))
///         sender.SendMessage(*line);
class Request {
public:
    explicit Request(std::string_view command);

    /// A text field: typed by the player, or taken from a record or our own state.
    Request& text(std::string_view value);
    /// A name that other players receive inside a record.
    Request& name(std::string_view value);
    /// An integer, in plain decimal whatever the locale.
    Request& number(long long value);
    /// "True" or "False".
    Request& truth(bool value);
    /// An empty field that the command's layout carries (e.g. "kai_baoxiang||").
    Request& empty();

    /// The line ending with `|sjs|szzz`, or nothing when refused.
    std::optional<std::string> with_session(std::string_view sjs, std::string_view szzz) const;
    std::optional<std::string> with_session(SessionRef session) const {
        return with_session(session.sjs(), session.szzz());
    }
    /// The line ending with `|1.3`, as login, zhuce and login2 are sent; nothing when refused.
    std::optional<std::string> with_version() const;

private:
    Request& add_checked(std::string_view value, bool acceptable);

    std::string line_;
    bool refused_ = false;
};

/// "login|account|password|1.3".
std::optional<std::string> login_request(std::string_view account, std::string_view password);
/// "zhuce|account|password|1.3"; the account becomes a record field, so it is a name.
std::optional<std::string> zhuce_request(std::string_view account, std::string_view password);
/// "login2|account|password|1.3", the silent sign-in after a reconnect.
std::optional<std::string> login2_request(const Credentials& last_sign_in);
/// "xintiao|sjs|szzz".
std::optional<std::string> heartbeat_request(SessionRef session);

}  // namespace pq::net
