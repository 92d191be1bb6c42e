// panelquest-admin against running servers: on SQLite one, on PostgreSQL two of one world
// with the player on the server whose socket the operator does not use. Each action is
// felt by the player's connection and kept in the audit.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/programs.hpp"
#include "support/running_server.hpp"
#include "support/test_database.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

using namespace std::chrono_literals;

class AdminTest : public ServerTest {
protected:
    void SetUp() override {
        settings.admin_socket = folder.path() / "admin.sock";
        start();
        if (test_postgres()) {
            ServerSettings second = settings;
            second.admin_socket.clear();
            other.emplace(second);
        }
    }

    /// The server the players use: the other one of the world on PostgreSQL.
    RunningServer& far() { return other ? *other : *server; }

    void set_time(std::int64_t unix_time) {
        server->set_time(unix_time);
        if (other) other->set_time(unix_time);
    }

    e2e::Finished admin(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--socket", settings.admin_socket.string()});
        return e2e::run_program(e2e::admin_program, arguments, {folder.path() / "home"});
    }

    /// Runs the tool and expects it to succeed; its output.
    std::string done(std::vector<std::string> arguments) {
        const auto finished = admin(arguments);
        EXPECT_EQ(finished.status, 0) << finished.err;
        return finished.out;
    }

    std::optional<RunningServer> other;
};

std::string operator_name() { return getpwuid(geteuid())->pw_name; }

std::string where(const RunningServer& server) { return "127.0.0.1:" + std::to_string(server.port()); }

TEST_F(AdminTest, TheSocketIsTheServerUsersAlone) {
    struct stat status{};
    ASSERT_EQ(stat(settings.admin_socket.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(AdminTest, EachActionReachesThePlayerAndTheAudit) {
    TestPlayer player(far().port(), "甲");

    // Who is on, and where.
    const std::string players = done({"players"});
    EXPECT_NE(players.find("1 player signed in\n"), std::string::npos) << players;
    EXPECT_NE(players.find("甲\t甲\tlevel 1\ton " + where(far())), std::string::npos) << players;
    EXPECT_NE(done({"show", "甲"}).find("signed in on " + where(far())), std::string::npos);

    // An announcement is the chat's broadcast line, under the system's name.
    done({"announce", "今晚", "维护"});
    EXPECT_EQ(player.until("chat"), (ReplyFields{"chat", "系统公告", "2", "今晚 维护"}));

    // A mute refuses chat with a notice until it is lifted.
    done({"--reason", "刷屏", "mute", "甲"});
    EXPECT_EQ(player.until("xinxi"), (ReplyFields{"xinxi", "你已被禁言:刷屏"}));
    EXPECT_EQ(player.ask("fasonglt|你好"), "xinxi|你已被禁言:刷屏");
    EXPECT_NE(done({"show", "甲"}).find("\nmuted: 刷屏\n"), std::string::npos);
    done({"unmute", "甲"});
    EXPECT_EQ(player.ask("fasonglt|你好"), "chat|甲|0|你好|-1");

    // A grant comes as a mail whose claim pays it.
    const std::string shown = done({"show", "甲"});
    const std::int64_t gold = std::stoll(shown.substr(shown.find("\ngold ") + 6));
    done({"--reason", "停服补偿", "grant", "甲", "gold", "500"});
    EXPECT_EQ(player.until("xinxi"), (ReplyFields{"xinxi", "收到一封邮件:系统发放"}));
    const ReplyFields box = fields_of(player.ask("youjian_get|"));
    ASSERT_EQ(box.size(), 2u);
    player.send("lingqu_youjian|" + box[1].substr(0, box[1].find('^')));
    EXPECT_EQ(player.until("jb_b"), (ReplyFields{"jb_b", std::to_string(gold + 500)}));

    // A kick ends the connection with a word.
    done({"--reason", "挂机", "kick", "甲"});
    EXPECT_EQ(player.until("xinxi"), (ReplyFields{"xinxi", "你已被管理员请出游戏:挂机"}));
    EXPECT_TRUE(player.line().closed_within());
    // The client's automatic sign-in again is refused; one by hand is not.
    LineClient resuming(far().port());
    resuming.send("login2|甲|pw|1.3");
    EXPECT_EQ(resuming.next(), "xinxi|你已被管理员请出游戏,请重新登录");

    // A ban with an end keeps the account out, and says until when, until it has passed.
    TestPlayer again(far().port(), "甲", TestPlayer::Account::existing);
    done({"--reason", "外挂", "--until", "1700003600", "ban", "甲"});
    EXPECT_EQ(again.until("xinxi"), (ReplyFields{"xinxi", "账号已被封禁:外挂,到2023-11-15 07:13为止"}));
    EXPECT_TRUE(again.line().closed_within());
    LineClient refused(far().port());
    refused.send("login|甲|pw|1.3");
    EXPECT_EQ(refused.next(), "xinxi|账号已被封禁:外挂,到2023-11-15 07:13为止");
    set_time(1'700'003'601);
    TestPlayer after(far().port(), "甲", TestPlayer::Account::existing);
    EXPECT_EQ(after.ask("youjian_get|"), "youjian_get");

    // The audit, newest first: who, what, to whom, why.
    const std::string audit = done({"audit"});
    const std::string who = operator_name();
    std::vector<std::string> expected = {
        "\t" + who + "\tban\t甲\tuntil 2023-11-15 07:13\t外挂\n",
        "\t" + who + "\tkick\t甲\t\t挂机\n",
        "\t" + who + "\tgrant\t甲\tgold 500\t停服补偿\n",
        "\t" + who + "\tunmute\t甲\t\t\n",
        "\t" + who + "\tmute\t甲\tuntil lifted\t刷屏\n",
        "\t" + who + "\tannounce\t\t今晚 维护\t\n",
    };
    std::size_t at = 0;
    for (const std::string& line : expected) {
        const std::size_t found = audit.find(line, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line << "in\n" << audit;
        if (found != std::string::npos) at = found;
    }
}

TEST_F(AdminTest, MistakesAreRefusedAndChangeNothing) {
    TestPlayer player(far().port(), "甲");
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"ban", "甲"}, "ban needs a reason"},
        {{"--reason", "x", "ban", "无此人"}, "no account \"无此人\""},
        {{"--reason", "x|y", "kick", "甲"}, "the reason must be"},
        {{"--reason", "x", "--until", "1600000000", "ban", "甲"}, "the end time has passed"},
        {{"--reason", "x", "--for", "1h", "kick", "甲"}, "an end time is for ban and mute only"},
        {{"--reason", "x", "grant", "甲", "gold", "0"}, "the gold must be a number"},
        {{"--reason", "x", "grant", "甲", "gold", "-5"}, "the gold must be a number"},
        {{"--reason", "x", "grant", "甲", "item", "999", "1"}, "no item kind \"999\""},
        {{"--reason", "x", "grant", "甲", "gems", "1"}, "grant: ACCOUNT gold N"},
        {{"unmute", "甲"}, "甲 has no mute to lift"},
        {{"announce", "a;b"}, "the announcement must be"},
        {{"reboot"}, "unknown command \"reboot\""},
    };
    for (const Case& c : cases) {
        const auto finished = admin(c.arguments);
        EXPECT_EQ(finished.status, 1) << c.says;
        EXPECT_NE(finished.err.find(c.says), std::string::npos) << finished.err;
    }
    EXPECT_EQ(done({"audit"}), "");
    EXPECT_EQ(player.ask("fasonglt|还在"), "chat|甲|0|还在|-1");
    EXPECT_EQ(player.ask("youjian_get|"), "youjian_get");
}

TEST_F(AdminTest, TheToolSaysWhenNoServerListens) {
    const auto finished = e2e::run_program(e2e::admin_program, {"--socket", (folder.path() / "none.sock").string(), "players"},
                                           {folder.path() / "home"});
    EXPECT_EQ(finished.status, 3);
    EXPECT_NE(finished.err.find("cannot reach the server"), std::string::npos) << finished.err;
    EXPECT_EQ(e2e::run_program(e2e::admin_program, {"--frobnicate"}, {folder.path() / "home"}).status, 2);
}

}  // namespace
}  // namespace pq::server::testing
