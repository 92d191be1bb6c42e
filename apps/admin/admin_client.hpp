#pragma once

#include <filesystem>
#include <stdexcept>

#include "server/admin/admin_protocol.hpp"

namespace pq::admin_tool {

/// The server could not be reached, or hung up without an answer.
class ConnectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Sends one request over the admin socket at `path` and waits for its answer.
server::admin::Answer ask(const std::filesystem::path& path, const server::admin::Request& request);

}  // namespace pq::admin_tool
