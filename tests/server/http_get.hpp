#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pq::server::testing {

/// Sends `request` as it is to 127.0.0.1:`port` and returns everything answered until
/// the server closes the connection.
std::string http_exchange(std::uint16_t port, std::string_view request);

/// `GET path` on 127.0.0.1:`port`: the whole response, status line and headers included.
std::string http_get(std::uint16_t port, std::string_view path);

}  // namespace pq::server::testing
