// A few hundred random operations of one player, some naming another player's things:
// every change of gold and items the server makes is one it tells, what it tells adds up
// to what it stores, and the other player is never touched.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "net/wire.hpp"
#include "server/content/content.hpp"
#include "support/running_server.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

/// What the client would hold after the replies it was sent.
struct Mirror {
    std::int64_t gold = 0;
    std::map<std::pair<int, int>, std::int64_t> stacks;  // (kind, bound) → count
    std::map<int, ReplyFields> pieces;                   // id → record fields

    void listing(const ReplyFields& getwuqi) {
        pieces.clear();
        for (std::size_t i = 1; i + 1 < getwuqi.size(); ++i) {
            ReplyFields record = net::split_copy(getwuqi[i], '[');
            pieces[std::stoi(record[0])] = record;
        }
    }
    void backpack(const ReplyFields& get_wupin) {
        stacks.clear();
        for (std::size_t i = 1; i < get_wupin.size(); ++i) {
            const ReplyFields s = net::split_copy(get_wupin[i], '[');
            stacks[{std::stoi(s[1]), std::stoi(s[3])}] = std::stoll(s[2]);
        }
    }
    /// Applies one pushed reply; false for a reply this test does not expect.
    bool apply(const ReplyFields& r) {
        const std::string& type = r[0];
        if (type == "jb_b") gold = std::stoll(r[1]);
        else if (type == "wupin_add2" || type == "wupin_jian") stacks[{std::stoi(r[1]), std::stoi(r[2])}] = std::stoll(r[3]);
        else if (type == "wupin_add") {
            const ReplyFields s = net::split_copy(r[1], '[');
            stacks[{std::stoi(s[1]), std::stoi(s[3])}] = std::stoll(s[2]);
        } else if (type == "getwuqi") listing(r);
        return true;
    }
};

std::int64_t sell_price(const Content& content, const ReplyFields& record) {
    return content.equipment.sell_price(std::stoi(record[1]), std::stoi(record[4]), std::stoi(record[7]));
}

TEST(Conservation, RandomOperationsChangeOnlyWhatTheyTellAndTheTotalsAddUp) {
    TempFolder folder;
    ServerSettings settings = test_settings(folder.path());
    settings.random_seed = 11;
    RunningServer server(settings);
    const Content content = load_content(settings.content_dir);
    TestPlayer player(server.port(), "甲");  // heroes 1..6, pieces 1..8
    TestPlayer other(server.port(), "乙");   // heroes 7..12, pieces 9..16

    const auto state_of = [](TestPlayer& who) {
        who.send("get_wuqi");
        const std::string equipment = who.next();
        who.next();
        who.send("get_wupin");
        const std::string backpack = who.next();
        who.send("get_juese");
        const std::string roster = who.next();
        who.next();
        return equipment + "\n" + backpack + "\n" + roster;
    };
    const std::string others_before = state_of(other);

    Mirror mirror;
    mirror.gold = 5000;
    player.send("get_wuqi");
    mirror.listing(fields_of(player.next()));
    player.next();
    player.send("get_wupin");
    mirror.backpack(fields_of(player.next()));

    std::mt19937 random(20260101);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const char* piece_commands[] = {"chushou", "suoding", "qianghua", "shengjie", "xilian2", "tihuan", "wuqi_fenjie"};
    int successes = 0;
    for (int step = 0; step < 300; ++step) {
        const int piece = pick(1, 18);  // some are the other player's, some no one's
        const int hero = pick(1, 14);
        std::string request;
        switch (pick(0, 6)) {
            case 0: case 1: case 2:
                request = std::string(piece_commands[pick(0, 6)]) + "|" + std::to_string(piece);
                break;
            case 3: request = "chuanxie|" + std::to_string(piece) + "|" + std::to_string(pick(0, 1)); break;
            case 4: request = pick(0, 9) == 0 ? "yijian" : "shangzheng|" + std::to_string(hero); break;
            case 5:
                request = "shengxing_send|" + std::to_string(hero) + "|" + std::to_string(pick(1, 14)) + "|" +
                          std::to_string(pick(1, 14));
                break;
            default: request = pick(0, 1) ? "send_tisheng|" + std::to_string(pick(0, 1)) : "zhuanhuang_send|" + std::to_string(hero);
        }
        SCOPED_TRACE(request);
        const std::int64_t gold_before = mirror.gold;
        const auto sold = mirror.pieces.find(piece);
        const std::int64_t price = sold != mirror.pieces.end() ? sell_price(content, sold->second) : -1;

        player.send(request);
        player.send("get_ggt");  // its answer marks the end of this request's replies
        player.until("get_ggt");
        ReplyFields answer;
        for (const std::string& line : player.skipped()) {
            const ReplyFields reply = fields_of(line);
            if (answer.empty()) answer = reply;
            mirror.apply(reply);
        }
        ASSERT_FALSE(answer.empty());
        ASSERT_GE(mirror.gold, 0);
        if (answer[0] != "xinxi") ++successes;
        // A sale pays exactly the piece's price, and the piece is gone.
        if (request.starts_with("chushou|") && answer[0] == "chushou") {
            EXPECT_EQ(mirror.gold - gold_before, price);
            mirror.pieces.erase(piece);
        }
        if (request.starts_with("wuqi_fenjie|") && answer[0] == "wuqi_fenjie") mirror.pieces.erase(piece);
        if (answer[0] == "xinxi") {
            EXPECT_EQ(mirror.gold, gold_before) << answer[1];  // a refusal costs nothing
        }
        for (const std::string& line : player.skipped())
            EXPECT_FALSE(line.starts_with("xinxi|服务器出错")) << line;
    }
    EXPECT_GT(successes, 30);

    // What the player was told is what the server holds.
    player.send("get_wupin");
    Mirror stored;
    stored.backpack(fields_of(player.next()));
    EXPECT_EQ(stored.stacks, mirror.stacks);
    player.send("get_wuqi");
    stored.listing(fields_of(player.next()));
    std::set<int> told, held;
    for (const auto& [id, record] : mirror.pieces) told.insert(id);
    for (const auto& [id, record] : stored.pieces) held.insert(id);
    EXPECT_EQ(told, held);
    TestPlayer again(server.port(), "甲", TestPlayer::Account::existing);
    EXPECT_NE(std::find(again.sign_in_replies().begin(), again.sign_in_replies().end(),
                        "jb_b|" + std::to_string(mirror.gold)),
              again.sign_in_replies().end());
    // Nothing of the other player moved.
    EXPECT_EQ(state_of(other), others_before);
}

}  // namespace
}  // namespace pq::server::testing
