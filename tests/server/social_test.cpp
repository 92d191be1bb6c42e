// Chat, mail and rankings over real connections: lines reach every player signed in
// within each player's rate limit, a sale's mail is claimed once, the rankings come in
// their order.
#include <gtest/gtest.h>

#include "server/storage/database.hpp"
#include "support/running_server.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

class SocialTest : public ServerTest {
protected:
    void SetUp() override { start(); }
};

TEST_F(SocialTest, ChatReachesEveryoneWithinEachPlayersRateLimit) {
    TestPlayer a(server->port(), "甲");
    TestPlayer b(server->port(), "乙");
    for (int line = 1; line <= 4; ++line) {
        a.send("fasonglt|第" + std::to_string(line) + "句 <color=#FF0000>x</color>");
        EXPECT_EQ(a.until("chat"), (ReplyFields{"chat", "甲", "0", "第" + std::to_string(line) + "句 <color=#FF0000>x</color>", "-1"}));
        EXPECT_EQ(b.until("chat")[3], "第" + std::to_string(line) + "句 <color=#FF0000>x</color>");
    }
    EXPECT_EQ(a.ask("fasonglt|太快"), "xinxi|说话太快了,请稍后再发");
    EXPECT_EQ(b.ask("fasonglt|我还能说"), "chat|乙|0|我还能说|-1");  // the limit is a player's own
    EXPECT_EQ(a.until("chat")[3], "我还能说");
    server->set_time(1'700'000'010);  // the window has moved on
    EXPECT_EQ(a.ask("fasonglt|好了"), "chat|甲|0|好了|-1");
    EXPECT_EQ(b.until("chat")[3], "好了");

    const std::pair<std::string, const char*> refusals[] = {
        {"fasonglt|" + std::string(61, 'x'), "xinxi|聊天内容太长了"},
        {"fasonglt|a^b", "xinxi|聊天内容不能含有特殊符号"},
        {"fasonglt|a]b", "xinxi|聊天内容不能含有特殊符号"},
        {"fasonglt|a\tb", "xinxi|聊天内容不能含有特殊符号"},
        {"fasonglt|", "xinxi|聊天内容不能为空"},
        {"fenxiang|9", "xinxi|没有这件装备"},  // the other player's
    };
    for (const auto& [request, expected] : refusals) EXPECT_EQ(a.ask(request), expected) << request;
    EXPECT_TRUE(b.silent());
}

// A line lost to a fault of the server was never said: it does not count against the
// rate limit.
TEST_F(SocialTest, AFailedLineDoesNotCountAgainstTheLimit) {
    server.reset();
    settings.chat_lines_per_window = 2;
    start();
    TestPlayer a(server->port(), "甲");
    Database db(settings.db, {});
    db.prepare("ALTER TABLE accounts RENAME TO accounts_away").execute();  // the speaker's name cannot be read
    for (const char* lost : {"fasonglt|丢了", "fasonglt|又丢了"}) {
        a.send(lost);
        EXPECT_EQ(a.until("xinxi")[1], "服务器出错了,请稍后再试") << lost;
    }
    db.prepare("ALTER TABLE accounts_away RENAME TO accounts").execute();
    EXPECT_EQ(a.ask("fasonglt|一"), "chat|甲|0|一|-1");
    EXPECT_EQ(a.ask("fasonglt|二"), "chat|甲|0|二|-1");
    EXPECT_EQ(a.ask("fasonglt|三"), "xinxi|说话太快了,请稍后再发");
}

TEST_F(SocialTest, ABroadcastCostsGoldAndASharedPieceOpensForEveryone) {
    TestPlayer a(server->port(), "甲");
    TestPlayer b(server->port(), "乙");
    EXPECT_EQ(a.ask("fasonglb|大家好"), "jb_b|3000");
    EXPECT_EQ(a.next(), "chat|甲|2|大家好");
    EXPECT_EQ(b.until("chat"), (ReplyFields{"chat", "甲", "2", "大家好"}));
    a.ask("fasonglb|再来");
    a.next();
    EXPECT_EQ(a.ask("fasonglb|没钱了"), "xinxi|金币不够,发送广播需要2000金币");

    EXPECT_EQ(b.until("chat")[3], "再来");
    server->set_time(1'700'000'010);
    EXPECT_EQ(a.ask("fenxiang|7"), "chat|甲|1|7|1|0");
    EXPECT_EQ(b.until("chat"), (ReplyFields{"chat", "甲", "1", "7", "1", "0"}));
    const ReplyFields shared = fields_of(b.ask("wuqiXq_jiaoyi_fx|7"));
    ASSERT_EQ(shared.size(), 9u);
    EXPECT_EQ(shared[7], "0");  // not on offer
    EXPECT_EQ(b.ask("wuqiXq_jiaoyi_fx|999"), "xinxi|没有这件装备");
}

TEST_F(SocialTest, ASalesMailIsListedAndClaimedOnce) {
    TestPlayer seller(server->port(), "甲");
    TestPlayer buyer(server->port(), "乙");
    EXPECT_EQ(seller.ask("youjian_get|"), "youjian_get");
    seller.ask("shangjia|4|100");
    seller.next();
    buyer.ask("goumai_wq|4|2");
    buyer.until("wq_sl");
    seller.until("jb_b");
    const ReplyFields box = fields_of(seller.ask("youjian_get|"));
    ASSERT_EQ(box.size(), 2u);
    EXPECT_EQ(box[1], "1^装备售出:Lv1 爆裂战戒 +0,获得95金币(手续费5)");

    EXPECT_EQ(buyer.ask("lingqu_youjian|1"), "xinxi|没有这封邮件,可能已经领取过了");  // not theirs
    EXPECT_EQ(seller.ask("lingqu_youjian|1"), "lingqu_youjian");
    EXPECT_EQ(seller.next(), "youjian_get");
    EXPECT_EQ(seller.ask("lingqu_youjian|1"), "xinxi|没有这封邮件,可能已经领取过了");
    EXPECT_EQ(seller.ask("lingqu_youjian|abc"), "xinxi|请求的数据不对");
}

TEST_F(SocialTest, RankingsComeInTheirOrder) {
    TestPlayer a(server->port(), "甲");
    TestPlayer b(server->port(), "乙");
    TestPlayer c(server->port(), "丙");
    a.ask("fasonglb|买个广播");  // 甲 has the least gold now
    a.until("chat");
    // 丙 wears the red weapon (8k+7 = 23) over the white one: the most power.
    c.send("chuanxie|23|0");
    c.until("chuanxie");

    EXPECT_EQ(a.ask("get_paihang"), "get_paihang|甲]1|乙]1|丙]1");  // all level 1: the older account first
    EXPECT_EQ(a.ask("get_paihang|0"), "get_paihang|甲]1|乙]1|丙]1");
    EXPECT_EQ(a.ask("get_paihang|1"), "get_paihang|乙]1   金币:5000|丙]1   金币:5000|甲]1   金币:3000");
    const ReplyFields power = fields_of(a.ask("get_paihang|2"));
    ASSERT_EQ(power.size(), 4u);
    EXPECT_TRUE(power[1].starts_with("丙]1   战力:")) << power[1];
    EXPECT_EQ(a.ask("get_paihang|3"), "xinxi|请求的数据不对");
}

}  // namespace
}  // namespace pq::server::testing
