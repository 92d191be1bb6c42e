/*
 * Answers which host and port a server table entry stands for, and which entry a group and region
 * select. Hosts are held per object and can be replaced, while ports come from one fixed list
 * unless an override text is set.
 */
#include "net/server_table.hpp"

#include <stdexcept>

namespace pq::net {

namespace {

ServerTable::Hosts all_default_hosts() {
    ServerTable::Hosts hosts;
    hosts.fill(std::string(ServerTable::default_host));
    return hosts;
}

}  // namespace

ServerTable::ServerTable() : ipsz_str_(all_default_hosts()) {}

void ServerTable::set_host(std::size_t entry, std::string host) { ipsz_str_.at(entry) = std::move(host); }

// An empty port leaves each entry on its own listed port, although every host still changes.
void ServerTable::override_all(std::string host, std::string port) {
    ipsz_str_.fill(host);
    port_override_ = std::move(port);
}

std::string_view ServerTable::port(std::size_t entry) const {
    // Checked before the override is looked at, so a bad entry throws even when the table is not
    // consulted.
    if (entry >= entry_count) throw std::out_of_range("no server table entry " + std::to_string(entry));
    if (!port_override_.empty()) return port_override_;
    return duankou_str()[entry];
}

const std::array<std::string_view, ServerTable::entry_count>& ServerTable::duankou_str() {
    static constexpr std::array<std::string_view, entry_count> ports = {
        "20002", "20006", "20005", "20001", "20002",  // 0 development, 1-4 the first host
        "30000", "30001", "30002",                    // 5-7 the second host
        "10001", "10001",                             // 8 the first host again, 9 its own
        "10001", "10002", "10003", "10004", "10005",  // 10-14 the third host
    };
    return ports;
}

// The region is added without a range check: group 4 with region 3 gives entry 9, while group 5
// gives 14 for every region.
int ret_op_id(int ip_int, int xuanqu_int) {
    switch (ip_int) {
        case 0: return 0;
        case 1: return xuanqu_int + 1;
        case 2: return 4;
        case 3: return 5;
        case 4: return xuanqu_int + 6;
        case 5: return 14;
        default: return 0;
    }
}

}  // namespace pq::net
