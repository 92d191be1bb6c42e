#pragma once

#include <string>
#include <string_view>

#include "net/session.hpp"

namespace pq::headless {

/// What stands in the wire log for a secret.
inline constexpr std::string_view redacted_field = "***";

/// A wire line as the driver's log shows it: passwords and the session pair are replaced
/// by `redacted_field`, field by field, so the log keeps each line's shape (which command,
/// how many fields) and can be kept or shared without handing over the account or the
/// session.
///
/// Requests: the password of `login`, `zhuce`, `login2` and the new one of `change_mima`;
/// replies: the session pair that `login` hands out. Any field equal to the session pair
/// held now is replaced too, which covers every request signed with it.
std::string redact_sent(std::string_view line, const net::SessionRef& session);
std::string redact_received(std::string_view line, const net::SessionRef& session);

}  // namespace pq::headless
