#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/request.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

/// Sends `request` with the text the player typed as its last field. Empty text shows
/// `empty_notice`, and text that would cut the line apart the special-characters notice;
/// neither sends anything. True when the request was sent.
bool send_typed(app::denglu& controller, net::Request request, std::string_view typed, std::string_view empty_notice);
/// The same for a name that other players receive inside a record (a city's, a skin's):
/// the record separators and control characters are refused as well.
bool send_typed_name(app::denglu& controller, net::Request request, std::string_view typed,
                     std::string_view empty_notice);

/// Sends a finished request that carries typed text; one the builder refused (the text
/// would cut the line apart) shows the special-characters notice instead. True when sent.
bool send_checked(app::denglu& controller, const std::optional<std::string>& line);

/// A count or a price the player left empty or typed as the single digit "0". Only those
/// two are refused here ("00" passes): the server reads the number and has the last word.
bool empty_or_zero(std::string_view typed);

}  // namespace pq::heroes
