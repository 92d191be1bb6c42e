#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace pq::net {

/// The 15 game server entries. Every host is a setting (dotted IPv4 text, 127.0.0.1 as
/// shipped); the ports are those the servers listen on and do not change.
class ServerTable {
public:
    static constexpr std::size_t entry_count = 15;
    static constexpr std::string_view default_host = "127.0.0.1";

    using Hosts = std::array<std::string, entry_count>;

    /// Every entry on the shipped default host.
    ServerTable();

    void set_hosts(Hosts hosts) { ipsz_str_ = std::move(hosts); }
    /// Throws std::out_of_range for an entry past the table.
    void set_host(std::size_t entry, std::string host);
    /// Sends every entry to `host` and `port` instead (one test or local server for the
    /// whole table, as `--server HOST:PORT` asks).
    void override_all(std::string host, std::string port);

    /// Host and port of one entry, as text; throws std::out_of_range past the table.
    const std::string& host(std::size_t entry) const { return ipsz_str_.at(entry); }
    std::string_view port(std::size_t entry) const;

    static const std::array<std::string_view, entry_count>& duankou_str();

private:
    Hosts ipsz_str_;
    std::string port_override_;  ///< empty: each entry's own port
};

/// The server group every region of this build uses.
inline constexpr int default_server_group = 5;

/// The table entry for a server group (`ip_int`) and the chosen region (`xuanqu_int`).
int ret_op_id(int ip_int, int xuanqu_int);

}  // namespace pq::net
