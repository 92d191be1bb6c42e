// Skins over a real connection and database: making, the detail, renaming, wearing,
// re-rolling, devouring and discarding, and every refusal leaving things as they were.
#include <gtest/gtest.h>

#include <numeric>

#include "net/wire.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

class SkinsTest : public ServerTest {
protected:
    SkinsTest() { settings.starting_level = 30; }
    /// Cheap skins, so a new account's 5000 gold goes a long way.
    void start_cheap(const std::function<void(nlohmann::json&)>& more = [](nlohmann::json&) {}) {
        start_with("skins.json", [&](nlohmann::json& skins) {
            skins["make_gold"] = 100;
            more(skins);
        });
    }

    /// Makes a skin and returns its id.
    static std::string make(TestPlayer& player) {
        const ReplyFields added = fields_of(player.ask("pifu_zhizuo|"));
        EXPECT_EQ(added.size(), 3u);
        EXPECT_EQ(added.size() > 2 ? added[2] : "", "新皮肤");
        player.until("jb_b");
        return added.size() > 1 ? added[1] : "";
    }
    /// The five values of a skin's detail.
    static std::vector<long long> values(TestPlayer& player, const std::string& id) {
        const ReplyFields detail = fields_of(player.ask("pifu_dianji|" + id));
        std::vector<long long> numbers;
        for (std::size_t i = 1; i < detail.size(); ++i) numbers.push_back(std::stoll(detail[i]));
        return numbers;
    }
};

TEST_F(SkinsTest, MakesNamesAndWearsSkinsOnTheCharacterThenThePet) {
    start_cheap();
    TestPlayer player(server->port(), "甲");
    const std::string first = make(player);
    const std::string second = make(player);
    EXPECT_EQ(player.ask("get_pifu|"), "get_pifu|" + first + "[新皮肤[0|" + second + "[新皮肤[0");

    // Five rolled values, each within its range raised 60% for level 30 (skins.json).
    const std::vector<long long> rolled = values(player, first);
    ASSERT_EQ(rolled.size(), 5u);
    const long long lows[] = {1, 50, 5, 5, 3};
    const long long highs[] = {20, 500, 60, 60, 30};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_GE(rolled[k], lows[k] * 160 / 100) << k;
        EXPECT_LE(rolled[k], highs[k] * 160 / 100) << k;
    }

    EXPECT_EQ(player.ask("pifu_cname|" + first + "|云纹"), "pifu_cname");
    // Wearing goes none → character → pet; the wearer's old skin comes off.
    EXPECT_EQ(player.ask("pifu_chuanxie|" + first + "|1"), "pifu_chuanxie");
    EXPECT_EQ(player.next(), "get_pifu|" + first + "[云纹[1|" + second + "[新皮肤[0");
    player.ask("pifu_chuanxie|" + second + "|1");
    EXPECT_EQ(player.next(), "get_pifu|" + first + "[云纹[0|" + second + "[新皮肤[1");
    player.ask("pifu_chuanxie|" + second + "|1");
    EXPECT_EQ(player.next(), "get_pifu|" + first + "[云纹[0|" + second + "[新皮肤[2");
    player.ask("pifu_chuanxie|" + second + "|0");
    EXPECT_EQ(player.next(), "get_pifu|" + first + "[云纹[0|" + second + "[新皮肤[0");

    // Re-rolling costs gold and gives five fresh values.
    const ReplyFields rerolled = fields_of(player.ask("pifu_shuaxin|" + first));
    EXPECT_EQ(rerolled.size(), 6u);
    EXPECT_EQ(player.next(), "jb_b|3800");  // 5000, less two skins made and a re-roll
}

TEST_F(SkinsTest, RefusesOtherPlayersSkinsBadNamesAndOutOfRangeFields) {
    start_cheap();
    TestPlayer player(server->port(), "甲");
    TestPlayer other(server->port(), "乙");
    const std::string mine = make(player);
    const std::string theirs = make(other);

    const std::pair<std::string, std::string> refusals[] = {
        {"pifu_dianji|" + theirs, "xinxi|没有这件皮肤"},
        {"pifu_cname|" + theirs + "|偷", "xinxi|没有这件皮肤"},
        {"tunshi_send|" + mine + "|" + theirs, "xinxi|没有这件皮肤"},
        {"tunshi_send|" + mine + "|" + mine, "xinxi|皮肤不能吞噬自己"},
        {"pifu_dianji|x", "xinxi|请求的数据不对"},
        {"pifu_cname|" + mine + "|", "xinxi|名字不能为空"},
        {"pifu_cname|" + mine + "|a[b", "xinxi|名字不能含有特殊符号"},
        {"pifu_cname|" + mine + "|一二三四五六七八九十一二三", "xinxi|名字太长了"},
        {"pifu_chuanxie|" + mine + "|2", "xinxi|请求的数据不对"},
        {"pifu_chuanxie|" + mine + "|0", "xinxi|这件皮肤没有穿戴"},
        {"fangqi_get|" + mine + "|5", "xinxi|请求的数据不对"},
        {"fangqi_send|" + mine + "|0|1", "xinxi|没有这条属性"},
        {"fangqi_send|" + mine + "|-1|0", "xinxi|请求的数据不对"},
    };
    for (const auto& [request, expected] : refusals) {
        SCOPED_TRACE(request);
        EXPECT_EQ(player.ask(request), expected);
    }
    EXPECT_EQ(other.ask("get_pifu|"), "get_pifu|" + theirs + "[新皮肤[0");

    // Below level 30 the feature is closed.
    settings.starting_level = 1;
    server.reset();
    start();
    TestPlayer novice(server->port(), "丙");
    EXPECT_EQ(novice.ask("pifu_zhizuo|"), "xinxi|等级达到30级才能使用皮肤");
}

TEST_F(SkinsTest, DevouringMovesAShareOfTheVictimIntoTheSurvivorInOneChange) {
    start_cheap([](nlohmann::json& skins) {
        skins["devour_gold"] = 1000;
        skins["max_entries"] = 10;
        // Every roll 100, raised to 160 at level 30, so every kind has a share to inherit.
        for (auto& roll : skins["rolls"]) roll = {{"min", 100}, {"max", 100}};
    });
    TestPlayer player(server->port(), "甲");
    const std::string survivor = make(player);
    const std::string victim = make(player);
    const std::string worn = make(player);
    player.ask("pifu_chuanxie|" + worn + "|1");
    player.next();

    // Only skins not worn can be devoured.
    EXPECT_EQ(player.ask("pifu_tunshi|" + survivor), "pifu_tunshi|" + victim + "[新皮肤");
    EXPECT_EQ(player.ask("tunshi_send|" + survivor + "|" + worn), "xinxi|穿戴中的皮肤不能被吞噬,请先脱下");

    const std::vector<long long> before = values(player, survivor);
    const std::vector<long long> eaten = values(player, victim);
    const ReplyFields devoured = fields_of(player.ask("tunshi_send|" + survivor + "|" + victim));
    ASSERT_EQ(devoured.size(), 2u);
    const long long percent = std::stoll(devoured[1]);
    EXPECT_GE(percent, 20);
    EXPECT_LE(percent, 50);
    EXPECT_EQ(player.next(), "get_pifu|" + survivor + "[新皮肤[0|" + worn + "[新皮肤[1");
    EXPECT_EQ(player.next(), "jb_b|3700");

    const std::vector<long long> after = values(player, survivor);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(after[k], before[k] + eaten[k] * percent / 100) << k;
    EXPECT_EQ(player.ask("pifu_dianji|" + victim), "xinxi|没有这件皮肤");
    // The inherited share is an entry of its own, which can be discarded.
    const ReplyFields health = fields_of(player.ask("fangqi_get|" + survivor + "|1"));
    ASSERT_EQ(health.size(), 2u);
    EXPECT_EQ(health[1], std::to_string(before[1]) + "]" + std::to_string(eaten[1] * percent / 100));
    EXPECT_EQ(player.ask("fangqi_send|" + survivor + "|1|0"), "fangqi_send");
    EXPECT_EQ(player.ask("fangqi_get|" + survivor + "|1"), "fangqi_get|" + std::to_string(eaten[1] * percent / 100));

    // A devour that would overfill the survivor, or cannot be paid for, changes nothing.
    const std::string third = make(player);
    const std::string fourth = make(player);  // 3500 left
    EXPECT_EQ(player.ask("tunshi_send|" + survivor + "|" + third), "xinxi|皮肤的属性条目已满,请先放弃一些");
    player.ask("tunshi_send|" + third + "|" + fourth);
    player.until("jb_b");  // 2500
    player.ask("pifu_shuaxin|" + worn);
    player.ask("pifu_shuaxin|" + worn);
    EXPECT_EQ(player.until("jb_b")[1], "500");
    const std::string fifth = make(player);  // 400
    EXPECT_EQ(player.ask("tunshi_send|" + fifth + "|" + third), "xinxi|金币不够");
    EXPECT_EQ(player.ask("get_pifu|"), "get_pifu|" + survivor + "[新皮肤[0|" + worn + "[新皮肤[1|" + third +
                                           "[新皮肤[0|" + fifth + "[新皮肤[0");
    EXPECT_EQ(values(player, fifth), (std::vector<long long>{160, 160, 160, 160, 160}));
}

}  // namespace
}  // namespace pq::server::testing
