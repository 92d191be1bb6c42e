// A new player tries the roster, the attribute sheet, the backpack and the equipment
// against the real server, through the headless driver, as a player would tap them; each
// step's dumps show what the server said.
#include <gtest/gtest.h>

#include <string>

#include "player.hpp"
#include "table.hpp"

namespace pq::e2e {
namespace {

using nlohmann::json;

// The script, in the order a player could follow. A new account has six heroes (风岚 in
// formation one, 炎彬 in two, a second 风岚, 风宁, 云雷, 韩电) and eight pieces; the bag
// rows are the pieces nobody wears, in the order they were gained.
constexpr std::string_view hero_tour = R"(tap-name tongyi
tap arry_button 49
type 0 英雄玩家
type 1 pw-heroes
tap arry_button 0
wait-reply zhuce
tap arry_button 1
wait-reply login
wait-reply get_beibao
dump arry_text 21
# the roster: 云雷 into formation one, then 风岚 up a star with the other 风岚 and 风宁
tap arry_button3 58
wait-reply shangzheng
tap-row list_button_juese 4 2
wait-reply shangzheng
dump-row list_button_juese 4
dump-row list_button_juese 0
tap-row list_button_juese 0 1
tap arry_button4 1
tap-row list_button_shengxing 0
tap arry_button4 2
tap-row list_button_shengxing 0
tap arry_button4 4
wait-reply shengxing_send
wait-reply get_juese
dump-row list_button_juese 0
dump arry_text 21
tap arry_button3 60
# the attribute sheet: a profession, three points of strength, and the reset
tap arry_button 39
wait-reply get_shuxing
tap arry_button3 45
tap arry_button 42
wait-reply genggai_zhiye
dump arry_text 114
tap arry_button 35
type 20 3
tap arry_button 42
wait-reply get_shuxing
dump arry_image 6
tap arry_button 40
tap arry_button 42
wait-reply chongzhi
wait-reply jb_b
dump arry_image 6
dump arry_text 21
tap-outside arry_button 70
# the backpack: an item's detail, then a fruit
tap arry_button2 0
tap-row list_button_wupin 0
dump arry_text 27
dump arry_text 25
tap-outside arry_button2 3
tap arry_button 17
wait-reply get_beibao
dump arry_text 6
dump arry_text 7
tap arry_button3 54
# the equipment: both tabs, the green weapon beside the worn one, worn, locked, unsellable
tap arry_button 13
tap arry_button 89
dump arry_button 76
tap arry_button 88
tap-row list_button_wuqi 4
wait-reply wuqiXq
dump arry_image 12
tap arry_button 57
wait-reply chuanxie
dump arry_button 73
tap arry_button 73
wait-reply wuqiXq
tap arry_button 58
wait-reply suoding
dump arry_button 73
tap arry_button 73
wait-reply wuqiXq
tap arry_button 59
wait-reply xinxi
tap arry_button 58
wait-reply suoding
tap arry_button 73
wait-reply wuqiXq
tap arry_button 57
wait-reply chuanxie
tap-row list_button_wuqi 5
wait-reply wuqiXq
tap arry_button 59
wait-reply chushou
wait-reply wq_sl
dump arry_text 21
dump arry_text 19
# enhance the ring, dismantle the red weapon
tap-row list_button_wuqi 1
wait-reply wuqiXq
tap arry_button2 70
wait-reply qianghua
dump-row list_button_wuqi 1
tap-row list_button_wuqi 4
wait-reply wuqiXq
tap arry_button2 98
dump arry_text 14
tap arry_button 42
wait-reply wuqi_fenjie
wait-reply wq_sl
dump arry_text 19
quit
)";

TEST(HeroesTour, ANewPlayerUsesTheRosterSheetBackpackAndEquipment) {
    Table table;
    const auto script = table.folder.write("tour.txt", hero_tour);
    const Finished run = run_program(client_program, table.client_arguments(script), table.environment);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<json> lines = run.json_lines();
    ASSERT_TRUE(with_key(lines, "error").empty()) << run.out;
    ASSERT_TRUE(with_key(lines, "overlay").empty()) << run.out;

    const auto gold = dumps_of(lines, "arry_text 21");
    ASSERT_EQ(gold.size(), 4u);
    EXPECT_EQ(label(gold[0], 0), "5000");  // a new account's gold, on the label at once

    // The roster: the line-up button moves 云雷 into formation one and 风岚 out of it.
    const auto row0 = dumps_of(lines, "list_button_juese 0");
    EXPECT_EQ(label(dump_of(lines, "list_button_juese 4"), 4), "一阵");
    EXPECT_EQ(label(row0.at(0), 4), "上阵");
    EXPECT_EQ(label(row0.at(1), 2), "☆☆");  // raised a star
    EXPECT_EQ(label(gold[1], 0), "4500");   // for 500 gold

    // The sheet: the profession, three points spent, then reset for 100 gold.
    EXPECT_EQ(label(dump_of(lines, "arry_text 114"), 0), "当前职业:风");
    const auto sheet = dumps_of(lines, "arry_image 6");
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(label(sheet[0], 8), "力量:3");
    EXPECT_EQ(label(sheet[0], 12), "剩余点数:2");
    EXPECT_EQ(label(sheet[1], 8), "力量:0");
    EXPECT_EQ(label(sheet[1], 12), "剩余点数:5");
    EXPECT_EQ(label(gold[2], 0), "4400");

    // The backpack: the first stack's detail and a fruit eaten.
    EXPECT_EQ(label(dump_of(lines, "arry_text 27"), 0), "强化石");
    EXPECT_EQ(label(dump_of(lines, "arry_text 25"), 0), "20");
    EXPECT_EQ(label(dump_of(lines, "arry_text 6"), 0), "力量果实 数量:2 上架数量:0");
    EXPECT_EQ(label(dump_of(lines, "arry_text 7"), 0), "当前力量:10,提升力量需要2颗力量果实,点击使用即可.");

    // The equipment: the pet's armour on its tab; the detail compares with the worn weapon.
    EXPECT_EQ(label(dump_of(lines, "arry_button 76"), 0), "爆裂战甲");
    const json detail = dump_of(lines, "arry_image 12");
    EXPECT_NE(label(detail, 3), "未穿戴");
    EXPECT_TRUE(label(detail, 5).starts_with("攻击:+")) << detail;
    const auto slot = dumps_of(lines, "arry_button 73");
    ASSERT_EQ(slot.size(), 2u);
    EXPECT_EQ(slot[0]["images"][1]["color"], json({0.29803923, 0.972549, 0.1882353, 1}));  // the green one worn
    EXPECT_EQ(label(slot[1], 1), "锁");
    EXPECT_TRUE(has(lines, {{"recv", "xinxi|装备已锁定,请先解锁"}})) << "a locked piece is not sold";
    EXPECT_EQ(label(gold[3], 0), "4430");  // unlocked, taken off and sold for 30
    const auto count = dumps_of(lines, "arry_text 19");
    ASSERT_EQ(count.size(), 2u);
    EXPECT_EQ(label(count[0], 0), "装备数量:7件,40件背包满了.");
    EXPECT_EQ(label(dump_of(lines, "list_button_wuqi 1"), 3), "+1");  // the ring enhanced
    EXPECT_EQ(label(dump_of(lines, "arry_text 14"), 0), "只有红色装备可以分解,当前分解能获得1个碎片");
    EXPECT_EQ(label(count[1], 0), "装备数量:6件,40件背包满了.");
    EXPECT_TRUE(has(lines, {{"recv", "wupin_add2|8|1|11"}}));  // the red weapon gave one 知识碎片
}

}  // namespace
}  // namespace pq::e2e
