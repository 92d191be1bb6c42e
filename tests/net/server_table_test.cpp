/*
 * Checks the two halves of server selection: a function turns a group and region into an entry
 * number, and a table gives the host and port for an entry. The table starts with loopback hosts
 * and fixed ports, and can then be changed one host at a time or all at once.
 */
#include "net/server_table.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pq::net {
namespace {

TEST(ServerTable, EntryFollowsTheServerGroup) {
    struct Case {
        int ip_int, xuanqu_int, entry;
    };
    // Groups 1 and 4 add the region to a base, so (4, 7) gives 6 + 7 = 13. Group 5 gives 14 for
    // both regions tried, and the unknown groups 6 and -1 fall back to entry 0.
    const Case cases[] = {
        {0, 3, 0}, {1, 0, 1}, {1, 7, 8}, {2, 6, 4}, {3, 1, 5}, {4, 0, 6},
        {4, 7, 13}, {5, 0, 14}, {5, 7, 14}, {6, 2, 0}, {-1, 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ret_op_id(c.ip_int, c.xuanqu_int), c.entry) << "group " << c.ip_int << " region " << c.xuanqu_int;
    }
}

TEST(ServerTable, ShipsEveryHostOnLoopbackWithTheFixedPorts) {
    ServerTable table;
    for (std::size_t entry = 0; entry < ServerTable::entry_count; ++entry) EXPECT_EQ(table.host(entry), "127.0.0.1");
    EXPECT_EQ(table.port(0), "20002");
    EXPECT_EQ(table.port(5), "30000");
    EXPECT_EQ(table.port(9), "10001");
    EXPECT_EQ(table.port(14), "10005");

    table.set_host(14, "10.0.0.7");
    EXPECT_EQ(table.host(14), "10.0.0.7");
    EXPECT_THROW(table.set_host(15, "10.0.0.8"), std::out_of_range);
    EXPECT_THROW((void)table.port(15), std::out_of_range);
}

TEST(ServerTable, OneServerCanStandInForTheWholeTable) {
    ServerTable table;
    table.override_all("127.0.0.2", "4567");
    for (std::size_t entry = 0; entry < ServerTable::entry_count; ++entry) {
        EXPECT_EQ(table.host(entry), "127.0.0.2");
        EXPECT_EQ(table.port(entry), "4567");
    }
    EXPECT_THROW((void)table.port(15), std::out_of_range);
}

}  // namespace
}  // namespace pq::net
