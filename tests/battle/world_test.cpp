// The world: travel between hunting areas, the demon caves with their rooms, the room
// entered, and the challenge panel's texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/ids.hpp"
#include "battle_fixture.hpp"
#include "ui/highlight.hpp"
#include "ui/visibility.hpp"

namespace pq::battle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;

class WorldTest : public test_support::BattleTest {
protected:
    CaveRooms& rooms = battle.rooms;
    // Joins the occupant's name and the fill of the seat's bar, so one comparison covers both.
    // std::to_string writes six decimals: 0.5 becomes 0.500000.
    std::string seat(const ControlId& id) {
        return label(id) + " " + std::to_string(at(id).image_in(CaveRooms::seat_bar)->fill_amount);
    }
};

TEST_F(WorldTest, AConfirmedMoveNamesTheAreaAndClosesTheTerritory) {
    ui::Xianshi_dis(at(territory_window), 1);
    receive({"ditu_change|17"});
    EXPECT_EQ(label(hunting_area_label), "艾森大陆 Lv85-90");
    EXPECT_FALSE(shown(territory_window));
    // Two moves in one go leave the later one on the label; 29 is the last area.
    receive({"ditu_change|6", "ditu_change|29"});
    EXPECT_EQ(label(hunting_area_label), "艾森大陆 Lv146-150");
}

TEST_F(WorldTest, TheTerritoryListsEveryAreaWithTheCurrentOneAndFromWhichLevelTheOthersOpen) {
    receive({"level|12", "ditu_change|2"});
    // At level 12 the area from 16 is open, since 16 - 5 = 11, and shows no level. The area from
    // 21 opens at 16 and says so in brackets.
    const std::pair<int, std::string_view> captions[] = {
        {0, "Lv1-5"},   {2, "Lv11-15 (当前)"},   {3, "Lv16-20"},  // entered from five levels below
        {4, "Lv21-25 (16级)"}, {6, "Lv30-35 (26级)"}, {29, "Lv146-150 (141级)"},
    };
    for (const auto& [k, caption] : captions) {
        SCOPED_TRACE(k);
        EXPECT_EQ(label(battle.travel.area_button(k)), caption);
    }
    // Past the six travel buttons every area is a tap away, with the same request.
    sent();
    // Area 17 is far above level 12, yet the tap still sends its request: the caption informs but
    // does not lock the button.
    tap(battle.travel.area_button(17));
    tap(travel_1_button);
    EXPECT_THAT(sent(), ElementsAre(line("ditu_change|17"), line("ditu_change|1")));
    // The captions follow each level answer without a new move: 13 is still short of 16, and at 16
    // the bracket disappears.
    receive({"level|13"});
    EXPECT_EQ(label(battle.travel.area_button(4)), "Lv21-25 (16级)");
    receive({"level|16"});
    EXPECT_EQ(label(battle.travel.area_button(4)), "Lv21-25");
}

TEST_F(WorldTest, OutgrowingTheAreaSaysOnceWhereToGoAndLightsTheTerritoryUntilThere) {
    // The colour at rest is remembered, so lighting up and going out can both be compared with it.
    const engine::Color unlit = at(territory_button).text_in(0)->color;
    // Area 0 covers levels 1 to 5, so level 5 still belongs there and nothing is said.
    receive({"ditu_change|0", "level|5"});
    EXPECT_THAT(notices(), IsEmpty());
    receive({"level|6"});
    const std::string first = "等级已超过当前区域,请在领地前往无尽森林 Lv6-10";
    EXPECT_THAT(notices(), ElementsAre(first));
    EXPECT_NE(at(territory_button).text_in(0)->color, unlit);
    receive({"level|7"});
    EXPECT_THAT(notices(), ElementsAre(first)) << "said once for an area";
    // Level 11 falls into the next range, so a different area is now advised and a second notice
    // is due.
    receive({"level|11"});
    EXPECT_THAT(notices(), ElementsAre(first, "等级已超过当前区域,请在领地前往无尽森林 Lv11-15"));
    receive({"ditu_change|2"});
    EXPECT_EQ(at(territory_button).text_in(0)->color, unlit);
    EXPECT_THAT(sent(), IsEmpty()) << "travelling is the player's choice";
}

TEST_F(WorldTest, WithAutoTravelOnTheClientAsksForTheBestAreaAsATapWould) {
    EXPECT_EQ(label(auto_travel_button), "自动前往更高区域:关");
    tap(auto_travel_button);
    EXPECT_EQ(label(auto_travel_button), "自动前往更高区域:开");
    EXPECT_EQ(device.stored().get_int(std::string(Travel::auto_travel_key)), 1);
    sent();
    // From area 0 at level 11 the request goes straight to area 2, passing over area 1.
    receive({"ditu_change|0", "level|11"});
    EXPECT_THAT(sent(), ElementsAre(line("ditu_change|2")));
    receive({"level|12"});
    EXPECT_THAT(sent(), IsEmpty()) << "one request while the move is on its way";
    // Once there, level 13 lies within 11 to 15, so nothing more is asked, although the area from
    // 16 could already be entered.
    receive({"ditu_change|2", "level|13"});
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_THAT(notices(), IsEmpty());
    tap(auto_travel_button);
    EXPECT_EQ(device.stored().get_int(std::string(Travel::auto_travel_key)), 0);
}

TEST_F(WorldTest, ATierListsItsRoomsAndARoomShowsItsDetails) {
    tap(*game.list_button_xzfj.at(2));
    EXPECT_EQ(sound.clicks, 1);
    EXPECT_THAT(sent(), ElementsAre(line("get_room|2")));
    EXPECT_EQ(game.list_button_xzfj[2]->image_in(0)->color, ui::chosen_background);
    EXPECT_EQ(game.list_button_xzfj[0]->image_in(0)->color, ui::not_chosen_background);

    // Each part is a room with its people and its elite monsters, but not its tier. That comes
    // from the button tapped before, and the captions count from 1: tier 2 and room 0 read as 3
    // and 1.
    receive({"get_room|4[2|0[5"});
    ASSERT_EQ(rooms.list_image_room.size(), 2u);
    EXPECT_EQ(label(*rooms.list_image_room[0]), "3阶魔洞 1房 人数:4,精英怪:2");
    EXPECT_EQ(label(*rooms.list_image_room[1]), "3阶魔洞 2房 人数:0,精英怪:5");
    EXPECT_EQ(label(cave_title_label), "3阶魔洞");

    tap(*rooms.list_image_room[1]->button_node_in(0));
    EXPECT_EQ(sound.clicks, 2);
    // Requests use the numbers from 0, unlike the captions: the second room of the third tier is 2
    // and 1.
    EXPECT_THAT(sent(), ElementsAre(line("get_roomxq|2|1")));
    EXPECT_EQ(rooms.int_room_sz, 1);

    receive({"get_roomxq|房间里有五只精英怪|炎魔之巢"});
    EXPECT_TRUE(shown(room_dialog));
    EXPECT_EQ(label(room_text_label), "房间里有五只精英怪");
    // The answer gives the text first and the title second. The title's size and colour are
    // checked as ranges, not as fixed values.
    const engine::Text& title = *at(room_title_label).text_in(0);
    EXPECT_EQ(title.text, "炎魔之巢");
    EXPECT_GE(title.font_size, 55);
    EXPECT_LE(title.font_size, 64);
    for (float channel : {title.color.r, title.color.g, title.color.b}) {
        EXPECT_GE(channel, 6 / 255.0f);
        EXPECT_LE(channel, 205 / 255.0f);
    }

    // A new tier's empty list clears the rows and leaves the title as it was.
    tap(*game.list_button_xzfj.at(5));
    receive({"get_room"});
    EXPECT_THAT(rooms.list_image_room, IsEmpty());
    // The row nodes must leave the scene as well, not only the list that points to them.
    EXPECT_EQ(at(room_rows).child_count(), 0u);
    EXPECT_EQ(label(cave_title_label), "3阶魔洞");
}

TEST_F(WorldTest, EnteringARoomSeatsItsOccupantsInPlaceOfTheBattlefield) {
    // Chooses the room directly, as the taps on a tier and a room would, so that the request has
    // its two numbers.
    rooms.int_room_jie = 2;
    rooms.int_room_sz = 1;
    game.field_text(5) = "来了";
    tap(enter_room_button);
    EXPECT_THAT(sent(), ElementsAre(line("jinru_room|2|1|来了")));
    // A semicolon is refused in this text, and the request is held back.
    game.field_text(5) = "a;b";
    tap(enter_room_button);
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_EQ(notices().back(), "不能包含特殊符号");

    // The log gets a line first, otherwise finding it empty after the entry would prove nothing.
    game.globe.rizhi = {"a line"};
    ui::Xianshi_dis(at(room_dialog), 1);
    receive({"jinru_room|甲[0.5|乙[1"});
    EXPECT_FALSE(shown(room_dialog));
    EXPECT_FALSE(shown(battlefield));
    EXPECT_TRUE(shown(room_view));
    EXPECT_TRUE(shown(leave_room_button));
    EXPECT_EQ(seat(room_seat_0), "甲 0.500000");
    EXPECT_EQ(seat(room_seat_1), "乙 1.000000");
    for (const ControlId* empty : {&room_seat_2, &room_seat_3, &room_seat_4, &room_seat_5})
        EXPECT_EQ(seat(*empty), "等待进入 1.000000") << empty->name;
    EXPECT_THAT(game.globe.rizhi, IsEmpty()) << "the activity log starts afresh";

    // Occupants beyond the six places, and a part too short, end the list.
    receive({"jinru_room|a[0|b[0|c[0|d[0|e[0|f[0|g[0"});
    EXPECT_EQ(seat(room_seat_5), "f 0.000000");
    // The second part has no bar value, so the list ends after x. Seat 1 goes back to waiting,
    // which shows that the occupants of the previous answer are cleared.
    receive({"jinru_room|x[0.2|y"});
    EXPECT_EQ(seat(room_seat_0), "x 0.200000");
    EXPECT_EQ(seat(room_seat_1), "等待进入 1.000000");

    tap(leave_room_button);
    EXPECT_TRUE(shown(battlefield));
    EXPECT_FALSE(shown(room_view));
    receive({"jinru_room|甲[0.5"});
    EXPECT_TRUE(shown(leave_room_button)) << "the way out is there on every entry";
}

TEST_F(WorldTest, TheChallengePanelShowsTheBossTheSkyCityTheTowerAndTheBoost) {
    // Several values are converted for display: floor 7 gives a bonus of 7 × 0.5 = 3.5%, the
    // tower's 0 is shown as floor 1, and a boost of 3 becomes +15.
    receive({"get_fuben|3600|25|7|0|3"});
    EXPECT_EQ(label(boss_countdown_label), "世界boss进入倒计时:3600");
    EXPECT_EQ(label(boss_level_label), "世界Boss:Lv25");
    EXPECT_EQ(label(sky_city_floor_label), "天空之城 第7层");
    EXPECT_EQ(label(sky_city_bonus_label), "经验加成3.5% 点击进入战斗");
    EXPECT_EQ(label(tower_floor_label), "宝箱第1层");
    EXPECT_EQ(label(achievement_boost_label), "成就增幅+15");

    // The unreadable floor is the third value, yet the countdown before it stays at 3600, so the
    // numbers are read before any label is written.
    receive({"get_fuben|0|1|x|0|0"});
    EXPECT_TRUE(overlay()) << "an unreadable floor stops the handler";
    EXPECT_EQ(label(boss_countdown_label), "世界boss进入倒计时:3600") << "before it changed anything";
}

}  // namespace
}  // namespace pq::battle
