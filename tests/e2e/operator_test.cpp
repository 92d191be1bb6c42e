// An operator runs a world of two server processes on one PostgreSQL database with
// panelquest-admin on the first process's socket; the player is signed in on the second.
// Each action reaches that player's connection and is kept in the audit.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "server/test_player.hpp"
#include "support/programs.hpp"
#include "support/temp_folder.hpp"
#include "support/test_database.hpp"

namespace pq::e2e {
namespace {

using server::testing::fields_of;
using server::testing::LineClient;
using server::testing::ReplyFields;
using server::testing::TestPlayer;

// Follows one account on the second process through announce, mute, grant, kick and ban, with the
// tool talking only to the first. The order matters: the kick and the ban each end a connection,
// so the second sign-in comes between them, and the audit at the end expects exactly this sequence
// reversed.
TEST(Operator, TheToolOnOneProcessActsOnAPlayerOfTheOther) {
    if (!server::testing::test_postgres()) GTEST_SKIP() << "servers share a world on PostgreSQL only";
    test::TempFolder folder;
    const std::string database = server::testing::test_database(folder.path());
    const std::filesystem::path socket = folder.path() / "admin.sock";
    std::filesystem::create_directories(folder.path() / "one");
    std::filesystem::create_directories(folder.path() / "two");
    // Only this process gets an admin socket; the shared database is what ties it to the process
    // the player is on.
    ServerProcess one(folder.path() / "one", 0, "\"admin_socket\": \"" + socket.string() + "\"", database);
    ServerProcess two(folder.path() / "two", 0, {}, database);

    // The socket option goes in front of whatever the caller passes. A non-zero exit is recorded
    // as a failure, but the output is still returned and the test goes on.
    const auto admin = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--socket", socket.string()});
        const Finished finished = run_program(admin_program, arguments, {folder.path() / "home"});
        EXPECT_EQ(finished.status, 0) << testing::PrintToString(arguments) << ": " << finished.err;
        return finished.out;
    };

    TestPlayer player(two.port(), "甲");
    EXPECT_NE(admin({"players"}).find("甲\t甲\tlevel 1\ton " + two.address()), std::string::npos);

    // The tool takes the message as separate words and joins them with a space, so 今晚 and 维护
    // arrive as one text.
    admin({"announce", "今晚", "维护"});
    EXPECT_EQ(player.until("chat"), (ReplyFields{"chat", "系统公告", "2", "今晚 维护"}));

    // With no --until, the mute has no end; the audit below shows it as "until lifted".
    admin({"--reason", "刷屏", "mute", "甲"});
    EXPECT_EQ(player.until("xinxi"), (ReplyFields{"xinxi", "你已被禁言:刷屏"}));
    EXPECT_EQ(player.ask("fasonglt|你好"), "xinxi|你已被禁言:刷屏");

    // A new account has 5000 gold; the grant's mail pays 500 more when claimed.
    admin({"--reason", "停服补偿", "grant", "甲", "gold", "500"});
    EXPECT_EQ(player.until("xinxi"), (ReplyFields{"xinxi", "收到一封邮件:系统发放"}));
    const ReplyFields box = fields_of(player.ask("youjian_get|"));
    // The reply's name plus exactly one mail; the next line indexes that mail, so a different
    // count must stop the test here.
    ASSERT_EQ(box.size(), 2u);
    // The mail's id is the text before its first '^'.
    player.send("lingqu_youjian|" + box[1].substr(0, box[1].find('^')));
    EXPECT_EQ(player.until("jb_b"), (ReplyFields{"jb_b", "5500"}));

    admin({"--reason", "挂机", "kick", "甲"});
    EXPECT_EQ(player.until("xinxi"), (ReplyFields{"xinxi", "你已被管理员请出游戏:挂机"}));
    EXPECT_TRUE(player.line().closed_within());

    // 4102444800 is 2100-01-01 00:00 UTC, shown in the world's time (UTC+8).
    TestPlayer again(two.port(), "甲", TestPlayer::Account::existing);
    admin({"--reason", "外挂", "--until", "4102444800", "ban", "甲"});
    const std::string banned = "账号已被封禁:外挂,到2100-01-01 08:00为止";
    EXPECT_EQ(again.until("xinxi"), (ReplyFields{"xinxi", banned}));
    EXPECT_TRUE(again.line().closed_within());
    // A bare line sends the login itself, so the refusal can be read as the reply.
    LineClient refused(two.port());
    refused.send("login|甲|pw|1.3");
    EXPECT_EQ(refused.next(), "xinxi|" + banned);

    // The audit, newest first.
    const std::string audit = admin({"audit"});
    // The audit names the operator by system account, and the tool runs under this test's own
    // user.
    const std::string who = getpwuid(geteuid())->pw_name;
    std::size_t at = 0;
    for (const std::string& line : {
             "\t" + who + "\tban\t甲\tuntil 2100-01-01 08:00\t外挂\n",
             "\t" + who + "\tkick\t甲\t\t挂机\n",
             "\t" + who + "\tgrant\t甲\tgold 500\t停服补偿\n",
             "\t" + who + "\tmute\t甲\tuntil lifted\t刷屏\n",
             "\t" + who + "\tannounce\t\t今晚 维护\t\n",
         }) {
        // Searching on from the last match checks the order as well as the presence. After a miss
        // the position stays put, so the remaining rows are still checked.
        const std::size_t found = audit.find(line, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << "in\n" << audit;
        if (found != std::string::npos) at = found;
    }
    EXPECT_EQ(one.stop(), 0);
    EXPECT_EQ(two.stop(), 0);
}

}  // namespace
}  // namespace pq::e2e
