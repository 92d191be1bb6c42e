// Two server processes on one PostgreSQL database are one world: a client on each, a
// chat line crosses, a ring sold from one to the other leaves the gold adding up, two
// buyers on different processes racing for one offer leave one winner, a process killed
// outright loses no change it acknowledged, and its player reconnects through the other
// with the pair they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "server/line_client.hpp"
#include "server/storage/database.hpp"
#include "server/test_player.hpp"
#include "support/test_database.hpp"
#include "player.hpp"
#include "table.hpp"

namespace pq::e2e {
namespace {

using nlohmann::json;
using server::testing::fields_of;
using server::testing::TestPlayer;

/// The gold ranking as seen from `port`: "name]level   金币:gold" rows.
std::vector<std::string> gold_ranking(std::uint16_t port) {
    TestPlayer looker(port, "看客");
    std::vector<std::string> rows = fields_of(looker.ask("get_paihang|1"));
    rows.erase(rows.begin());
    return rows;
}

bool listed(const std::vector<std::string>& rows, const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

/// A folder of its own for each of two processes of one world.
std::filesystem::path folder_of(const test::TempFolder& folder, const char* name) {
    std::filesystem::create_directories(folder.path() / name);
    return folder.path() / name;
}

TEST(Cluster, TwoServerProcessesOnOneDatabaseAreOneWorld) {
    if (!server::testing::test_postgres()) GTEST_SKIP() << "servers share a world on PostgreSQL only";
    test::TempFolder folder;
    const std::string database = server::testing::test_database(folder.path());
    ServerProcess one(folder_of(folder, "one"), 0, {}, database);
    ServerProcess two(folder_of(folder, "two"), 0, {}, database);

    Player a(folder.path(), one.address(), "甲商人");
    Player b(folder.path(), two.address(), "乙商人");

    // A's word reaches B on the other process.
    a.run({"type 9 大家好", "tap arry_button 93", "wait-reply chat"});
    const json hello = b.run({"wait-reply chat"}, "list_button_rizhi 1");
    EXPECT_NE(label(hello, 0).find("大家好"), std::string::npos) << hello;

    // A lists the ring (the first bag row) for 1000; B buys it in the market.
    a.run({"tap arry_button 13", "tap-row list_button_wuqi 0", "wait-reply wuqiXq",
           "type 6 1000", "tap arry_button 55", "wait-reply shangjia"});
    const json price = b.run({"tap arry_button 23", "wait-reply get_jiaoyi2",
                              "tap-child arry_image 13 1", "wait-reply get_jiaoyi2", "tap-row list_button_jiaoyi_wuqi 0",
                              "wait-reply wuqiXq_jiaoyi"},
                             "arry_image 17");
    EXPECT_EQ(label(price, 7), "价格:1000金币  卖家:甲商人");
    EXPECT_EQ(label(b.run({"tap arry_button 63", "wait-reply goumai_wq", "wait-reply jb_b"}), 0), "4000");
    // A is paid on the other process: 950 after the fee of 50; 5950 + 4000 + 50 = 10000.
    EXPECT_EQ(label(a.run({"wait-reply jb_b"}), 0), "5950");

    // Two buyers, one on each process, race for one offer: one wins, the other keeps
    // their gold. A new account's ring is its piece 8k+4; the seller is the third account.
    TestPlayer seller(one.port(), "丙商人");
    TestPlayer here(one.port(), "丁商人");
    TestPlayer there(two.port(), "戊商人");
    EXPECT_EQ(seller.ask("shangjia|20|1000"), "shangjia");
    here.send("goumai_wq|20|2");
    there.send("goumai_wq|20|2");
    const std::string first = here.next();
    const std::string second = there.next();
    EXPECT_NE(first == "goumai_wq", second == "goumai_wq") << first << " / " << second;

    // A stream of renames on process two, killed after half of them were acknowledged:
    // the name the world sees is at least the last acknowledged one.
    TestPlayer renamer(two.port(), "己商人");
    constexpr int renames = 40;
    for (int i = 1; i <= renames; ++i) renamer.send("change_name|名" + std::to_string(i));
    int acknowledged = 0;
    while (acknowledged < renames / 2 && renamer.next() == "change_name") ++acknowledged;
    two.kill();
    ASSERT_EQ(acknowledged, renames / 2);

    const std::vector<std::string> rows = gold_ranking(one.port());
    EXPECT_TRUE(listed(rows, "甲商人]1   金币:5950")) << testing::PrintToString(rows);
    EXPECT_TRUE(listed(rows, "乙商人]1   金币:4000")) << testing::PrintToString(rows);
    EXPECT_TRUE(listed(rows, "丙商人]1   金币:5950")) << testing::PrintToString(rows);
    const bool here_won = first == "goumai_wq";
    EXPECT_TRUE(listed(rows, std::string(here_won ? "丁商人" : "戊商人") + "]1   金币:4000"));
    EXPECT_TRUE(listed(rows, std::string(here_won ? "戊商人" : "丁商人") + "]1   金币:5000"));
    const auto renamed = std::find_if(rows.begin(), rows.end(), [](const std::string& row) { return row.starts_with("名"); });
    ASSERT_NE(renamed, rows.end()) << testing::PrintToString(rows);
    EXPECT_GE(std::stoi(renamed->substr(std::string("名").size())), acknowledged) << *renamed;

    // The renamer's connection died with its process; reconnecting through the other
    // process, their client keeps the pair it holds.
    {
        server::testing::LineClient line(one.port());
        line.send("login2|己商人|pw|1.3");
        line.send("get_ggt|" + renamer.sjs() + "|" + renamer.szzz());
        EXPECT_EQ(line.next().value_or("(none)"), "get_ggt|10|-1");
    }

    // The other process stops gently on SIGTERM: it tells its players and exits 0.
    EXPECT_EQ(one.stop(), 0);
    EXPECT_NE(one.log().find("stopped"), std::string::npos);
    for (Player* player : {&a, &b}) {
        const Finished run = player->finish();
        EXPECT_TRUE(with_key(run.json_lines(), "overlay").empty()) << run.out;
    }
}

// As after a database restart: every session of both processes ends at once, relays
// and storage alike. A sign-in on one process just after still signs the player out on
// the other, and both processes serve their next requests.
TEST(Cluster, AfterEveryDatabaseSessionDropsTheNewestSignInStillWins) {
    if (!server::testing::test_postgres()) GTEST_SKIP() << "servers share a world on PostgreSQL only";
    test::TempFolder folder;
    const std::string database = server::testing::test_database(folder.path());
    ServerProcess one(folder_of(folder, "one"), 0, {}, database);
    ServerProcess two(folder_of(folder, "two"), 0, {}, database);
    TestPlayer first(one.port(), "甲");

    server::Database operator_db(database, {});
    const std::string ours =
        " FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND application_name IN"
        " ('panelquest relay ' || current_schema(), 'panelquest storage ' || current_schema())";
    server::Statement terminate = operator_db.prepare("SELECT count(pg_terminate_backend(pid))" + ours);
    server::Statement left = operator_db.prepare("SELECT count(*)" + ours);
    ASSERT_EQ(terminate.first_integer(), 4);
    for (int i = 0; i < 100 && left.first_integer().value_or(1) > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    TestPlayer second(two.port(), "甲", TestPlayer::Account::existing);
    std::string answer;
    for (int attempt = 0; attempt < 100 && answer != "xinxi|账号已在别处登录,请重新登录"; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        answer = first.ask("youjian_get|");
    }
    EXPECT_EQ(answer, "xinxi|账号已在别处登录,请重新登录");
    EXPECT_EQ(second.ask("youjian_get|"), "youjian_get");
    EXPECT_EQ(one.stop(), 0);
    EXPECT_EQ(two.stop(), 0);
}

}  // namespace
}  // namespace pq::e2e
