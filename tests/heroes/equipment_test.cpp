// The equipment page: the listing, the slots of both tabs, the bag rows, wearing and the
// other detail replies, and the search.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "heroes/ids.hpp"
#include "model/controller_tables.hpp"

namespace pq::heroes {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;

/// A piece as the wire carries it: id, level, suo, shiyong, pz, wid, bangding, qianghua.
std::string piece(int id, int level, int suo, int shiyong, int pz, int wid, int bangding, int qianghua) {
    // piece(1, 25, 0, 0, 4, 0, 0, 7) gives 1[25[0[0[4[0[0[7. Tests add the "|" between pieces and
    // the one that must close the listing.
    std::string text;
    for (int field : {id, level, suo, shiyong, pz, wid, bangding, qianghua})
        text += (text.empty() ? "" : "[") + std::to_string(field);
    return text;
}

class EquipmentTest : public app::test_support::FeatureTest {
protected:
    /// The bag rows drawn now.
    std::size_t bag_rows() { return at(equipment_bag).child_count(); }
    // Looks the row up on every call, so a check made after a reply reads what that reply drew.
    engine::Node& bag_row(std::size_t k) { return at(equipment_bag).child(k); }
    // Slots are numbered from 1, as shiyong counts them, while the array starts at 0.
    engine::Node& slot(int s) { return at(*equipment_slots.at(static_cast<std::size_t>(s - 1))); }
    /// Opens the detail of list index i as a tap would, and answers it.
    void open_detail(int i, std::string_view reply = "wuqiXq|1|2|3|4|5|0||0") {
        // Goes through the real request so that the selection is set, drops that request from the
        // record, then feeds the reply that fills the panel. The selection matters because several
        // later replies name no piece.
        heroes.equipment.ask_detail(i);
        sent();
        receive({reply});
    }

    EquipmentList& equipment = heroes.equipment;
};

TEST_F(EquipmentTest, TheListingSkipsItsLastPartAndDrawsTheHeroTab) {
    // The first piece is unlocked and tradable with +7; the second is locked and bound with no
    // enhancement. Between them they show each mark both present and absent.
    receive({"getwuqi|" + piece(1, 25, 0, 0, 4, 0, 0, 7) + "|" + piece(2, 9, 1, 0, 1, 2, 1, 0) + "|"});
    ASSERT_EQ(equipment.list_wuqi.size(), 2u);
    ASSERT_EQ(bag_rows(), 2u);
    EXPECT_EQ(label(bag_row(0), 0), "裁决武器");
    EXPECT_EQ(label(bag_row(0), 1), "");
    EXPECT_EQ(label(bag_row(0), 2), "交");
    EXPECT_EQ(label(bag_row(0), 3), "+7");
    // pz indexes two colour tables, one for each of these images.
    EXPECT_EQ(bag_row(0).image_in(1)->color, model::clo_sz[4]);
    EXPECT_EQ(bag_row(0).image_in(0)->color, model::clo_sz2[4]);
    EXPECT_EQ(bag_row(0).image_in(2)->sprite, "zb/wuqi_3");
    EXPECT_EQ(label(bag_row(1), 0), "爆裂战盔");
    EXPECT_EQ(label(bag_row(1), 1), "锁");
    EXPECT_EQ(label(bag_row(1), 2), "") << "a bound piece is not tradable";
    EXPECT_EQ(bag_row(1).image_in(2)->sprite, "zb/tou_1");

    // Without the trailing part the last record is not read.
    receive({"getwuqi|" + piece(1, 25, 0, 0, 4, 0, 0, 7) + "|" + piece(2, 9, 1, 0, 1, 2, 1, 0)});
    // The second piece is now the last part, which is skipped whatever it holds.
    EXPECT_EQ(equipment.list_wuqi.size(), 1u);
    EXPECT_EQ(bag_rows(), 1u);
}

TEST_F(EquipmentTest, NamesAndPicturesFollowTheLevelTier) {
    // The picture fits level / 10 + 1 with a ceiling of 10: 9 gives 1, 95 gives 10, and 120 and
    // 150 stay there. The name has tiers of its own and goes on changing past that ceiling.
    const struct {
        int level;
        const char* name;
        const char* picture;
    } cases[] = {{9, "爆裂武器", "zb/wuqi_1"}, {95, "邪灵武器", "zb/wuqi_10"}, {120, "荣光武器", "zb/wuqi_10"},
                 {150, "残阳武器", "zb/wuqi_10"}};
    for (const auto& c : cases) {
        receive({"getwuqi|" + piece(1, c.level, 0, 0, 0, 0, 1, 0) + "|"});
        EXPECT_EQ(label(bag_row(0), 0), c.name) << c.level;
        EXPECT_EQ(bag_row(0).image_in(2)->sprite, c.picture) << c.level;
    }
}

TEST_F(EquipmentTest, WornPiecesFillTheirTabsSlotsAndBagPiecesShowOnBoth) {
    // The fourth field says where a piece is: 1 is the hero's first slot, -1 the pet's first, 0
    // the bag. The 9 of the last piece matches none of the five slots, so that piece is neither
    // worn nor in the bag.
    receive({"getwuqi|" + piece(1, 25, 1, 1, 4, 0, 1, 7) + "|" + piece(2, 40, 0, -1, 2, 0, 1, 3) + "|" +
             piece(3, 10, 0, 0, 1, 4, 0, 0) + "|" + piece(4, 10, 0, 9, 1, 4, 0, 0) + "|"});
    EXPECT_EQ(label(slot(1), 0), "裁决武器");
    EXPECT_EQ(label(slot(1), 1), "锁");
    EXPECT_EQ(label(slot(1), 2), "+7");
    EXPECT_EQ(slot(1).image_in(2)->sprite, "zb/wuqi_3");
    // An empty slot goes back to its own placeholder picture and a grey image, with no name.
    EXPECT_EQ(label(slot(2), 0), "");
    EXPECT_EQ(slot(2).image_in(2)->sprite, "equipicon_05");
    EXPECT_EQ(slot(2).image_in(1)->color, engine::Color::grey(0.309804f));
    EXPECT_EQ(bag_rows(), 1u) << "the pet's piece and one worn nowhere known are not drawn";

    tap(pet_equipment_tab);
    EXPECT_EQ(equipment.wq_style, 1);
    EXPECT_EQ(label(slot(1), 0), "龙旋武器");
    EXPECT_EQ(label(slot(1), 1), "") << "the lock mark of the hero's weapon is gone";
    EXPECT_EQ(label(slot(1), 2), "+3");
    // A piece in the bag belongs to neither tab, so it is drawn on this one too.
    EXPECT_EQ(bag_rows(), 1u);
    EXPECT_LT(at(pet_equipment_tab).image_in(0)->color.r, at(hero_equipment_tab).image_in(0)->color.r);

    // The slot's detail asks for what the tab wears there; an empty slot asks for nothing.
    tap(weapon_slot);
    tap(ring_slot);
    EXPECT_THAT(sent(), ElementsAre(line("wuqiXq|2|1")));
    // int_wuqi is an index into the list, not an identifier: piece 2 sits at index 1. The tap on
    // the empty ring slot must leave it alone.
    EXPECT_EQ(equipment.int_wuqi, 1);

    tap(hero_equipment_tab);
    EXPECT_EQ(label(slot(1), 0), "裁决武器");
    tap(bag_row(0));
    EXPECT_THAT(sent(), ElementsAre(line("wuqiXq|3|0")));
    EXPECT_EQ(equipment.int_wuqi, 2);
}

TEST_F(EquipmentTest, EmptiedSlotsLoseEveryMarkOfWhatLeftThem) {
    // Locked, at +12 and worn in the hero's fifth slot, so that each label of the slot has
    // something to lose.
    receive({"getwuqi|" + piece(1, 25, 1, 5, 4, 4, 1, 12) + "|"});
    EXPECT_EQ(label(slot(5), 2), "+12");
    open_detail(0);
    // The reply names no piece: it applies to the selected one. That piece is worn, so it comes
    // off and returns to the bag.
    receive({"chuanxie"});
    EXPECT_EQ(label(slot(5), 0), "");
    EXPECT_EQ(label(slot(5), 1), "");
    EXPECT_EQ(label(slot(5), 2), "");
    EXPECT_EQ(slot(5).image_in(2)->sprite, "equipicon_03");
    EXPECT_EQ(bag_rows(), 1u);
}

TEST_F(EquipmentTest, WearingSwapsWithWhatTheSlotHeldAndTakingOffWorksFromEitherTab) {
    // A worn ring (2), a ring in the bag (3), and the pet's ring (4).
    receive({"getwuqi|" + piece(2, 10, 0, 2, 1, 1, 1, 0) + "|" + piece(3, 20, 0, 0, 2, 1, 1, 0) + "|" +
             piece(4, 20, 0, -2, 2, 1, 1, 0) + "|"});
    // Index 1 is ring 3, the one in the bag.
    open_detail(1);
    EXPECT_TRUE(shown(equipment_detail_panel));
    tap(wear_button);
    // The last part is the tab shown, 0 for the hero, and not the ring's bangding, which is 1.
    EXPECT_THAT(sent(), ElementsAre(line("chuanxie|3|0")));
    receive({"chuanxie"});
    // The slot is wid + 1, so a ring, wid 1, goes to slot 2. Whatever the hero wore there must
    // return to the bag first, or two pieces would claim one slot.
    EXPECT_EQ(equipment.list_wuqi[0].shiyong, 0);
    EXPECT_EQ(equipment.list_wuqi[1].shiyong, 2);
    EXPECT_EQ(equipment.list_wuqi[2].shiyong, -2) << "the pet's ring stays";
    EXPECT_FALSE(shown(equipment_detail_panel));
    EXPECT_EQ(label(slot(2), 0), "裁决战戒");

    // On the pet's tab the bag ring goes to the pet, and the pet's old ring comes back.
    tap(pet_equipment_tab);
    // Ring 2 is back in the bag. With the pet's tab shown the same reply stores the negative slot,
    // -2, and only the pet's old ring makes room.
    open_detail(0);
    receive({"chuanxie"});
    EXPECT_EQ(equipment.list_wuqi[0].shiyong, -2);
    EXPECT_EQ(equipment.list_wuqi[2].shiyong, 0);

    // A worn piece comes off whichever tab is shown.
    open_detail(1);
    receive({"chuanxie"});
    EXPECT_EQ(equipment.list_wuqi[1].shiyong, 0);
}

TEST_F(EquipmentTest, TheDetailComparesWithThePieceWornInTheSlot) {
    receive({"getwuqi|" + piece(200, 37, 0, 0, 3, 0, 0, 0) + "|" + piece(201, 37, 0, 0, 3, 0, 1, 0) + "|"});
    // Five statistics and the mutation come first, then the elements, split by "]": 0 and 2 give 金
    // and 水. In this short form nothing is worn in the slot, and part 8 is the rank.
    open_detail(0, "wuqiXq|1200|320|0|45|12|3|0]2|4");
    EXPECT_EQ(label(equipment_title),
              "冥日武器 ID:200 <color=#FFD400>金</color> <color=#00A0FD>水</color>");
    EXPECT_EQ(label(equipment_level_label), "Lv:37 星阶:+4");
    EXPECT_TRUE(shown(equipment_tradable_mark));
    const std::vector<std::string> own{"血量:+1200", "攻击:+320", "法伤:+0", "防御:+45", "速度:+12", "变异:高级分裂"};
    // The labels alternate: the worn piece has the odd ones from 3, the selected piece the even
    // ones from 4.
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(label(equipment_statistics, 4 + 2 * k), own[k]);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(label(equipment_statistics, 3 + 2 * k), "未穿戴");
    // With nothing worn the mutation line stays empty instead of saying 未穿戴, which is why the loop
    // above stops after five.
    EXPECT_EQ(label(equipment_statistics, 13), "");

    // The long form puts the worn piece's six values in parts 8 to 13, which moves the rank to
    // part 15. Reading part 8 as the rank here would show 1800. Part 7 is empty, so the title
    // names no element.
    open_detail(1, "wuqiXq|1200|320|0|45|12|3||1800|410|60|70|15|5|0|9");
    EXPECT_EQ(label(equipment_title), "冥日武器 ID:201");
    EXPECT_EQ(label(equipment_level_label), "Lv:37 星阶:+9") << "the rank comes from part 15";
    EXPECT_FALSE(shown(equipment_tradable_mark));
    const std::vector<std::string> worn{"血量:+1800", "攻击:+410", "法伤:+60", "防御:+70", "速度:+15", "变异:低级法列"};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(label(equipment_statistics, 3 + 2 * k), worn[k]);
}

TEST_F(EquipmentTest, DetailButtonsNameTheSelectedPieceAndNothingWithoutOne) {
    receive({"getwuqi|" + piece(7, 37, 0, 0, 4, 0, 0, 0) + "|"});
    open_detail(0);
    for (engine::Control button : {wear_button.control, lock_button.control, sell_button.control,
                                   enhance_button.control, rank_up_button.control, mutation_button.control,
                                   refine_button.control, replace_button.control})
        tap(button);
    // Each request carries the piece's identifier, 7, and not its index, 0. Only wearing adds the
    // tab.
    EXPECT_THAT(sent(), ElementsAre(line("chuanxie|7|0"), line("suoding|7"), line("chushou|7"), line("qianghua|7"),
                                    line("shengjie|7"), line("get_bianyi2|7"), line("xilian2|7"), line("tihuan|7")));
    EXPECT_TRUE(shown(mutation_panel));

    // One past the end of the single-piece list, as happens when a piece leaves the list while it
    // is still selected.
    equipment.int_wuqi = 1;
    for (engine::Control button : {wear_button.control, lock_button.control, sell_button.control,
                                   enhance_button.control, rank_up_button.control, mutation_button.control})
        tap(button);
    EXPECT_THAT(sent(), IsEmpty());
}

TEST_F(EquipmentTest, ChangesToThePieceApplyAndCloseTheDetail) {
    // Two entries of one piece, and another piece.
    receive({"getwuqi|" + piece(7, 37, 0, 0, 4, 0, 0, 3) + "|" + piece(7, 37, 0, 0, 4, 0, 0, 3) + "|" +
             piece(8, 5, 0, 0, 0, 1, 1, 0) + "|"});
    // Opened again before each reply below; otherwise the check that the reply closes the panel
    // would pass on a panel already closed.
    open_detail(0);
    // The reply carries the new lock state, which is stored as it comes.
    receive({"suoding|1"});
    EXPECT_EQ(equipment.list_wuqi[0].suo, 1);
    EXPECT_EQ(label(bag_row(0), 1), "锁");
    EXPECT_FALSE(shown(equipment_detail_panel));

    open_detail(0);
    receive({"qianghua"});
    EXPECT_EQ(equipment.list_wuqi[0].qianghua, 4);
    // Enhancing adds one to every entry with the selected piece's identifier, so both copies go
    // from 3 to 4 and piece 8 keeps its 0.
    EXPECT_EQ(equipment.list_wuqi[1].qianghua, 4);
    EXPECT_EQ(equipment.list_wuqi[2].qianghua, 0);
    EXPECT_EQ(notices().back(), "强化成功");
    EXPECT_FALSE(shown(equipment_detail_panel));

    open_detail(2);
    receive({"shengjie"});
    EXPECT_EQ(notices().back(), "升阶成功");
    EXPECT_FALSE(shown(equipment_detail_panel));
}

TEST_F(EquipmentTest, SellingAndDismantlingRemoveWhateverTheSelectionNamesThen) {
    receive({"getwuqi|" + piece(1, 5, 0, 0, 0, 0, 1, 0) + "|" + piece(2, 5, 0, 0, 4, 1, 1, 0) + "|" +
             piece(3, 5, 0, 0, 4, 2, 1, 0) + "|"});
    open_detail(1);
    // No identifier in the reply: the piece at the selected index is removed. Piece 3 then moves
    // down to index 1, which is why the next step opens index 1 again.
    receive({"chushou"});
    EXPECT_EQ(equipment.list_wuqi.size(), 2u);
    EXPECT_EQ(equipment.list_wuqi[1].id, 3);
    EXPECT_EQ(bag_rows(), 2u);
    EXPECT_EQ(notices().back(), "出售成功");

    open_detail(1);
    receive({"wuqi_fenjie"});
    EXPECT_EQ(equipment.list_wuqi.size(), 1u);
    EXPECT_EQ(notices().back(), "分解成功");

    // The selection now lies past the list: nothing is removed, the notice still shows.
    receive({"chushou"});
    // The selection is still 1 and one piece is left, so the index has to be checked against the
    // list before anything is erased.
    EXPECT_EQ(equipment.list_wuqi.size(), 1u);
    EXPECT_FALSE(overlay());
}

TEST_F(EquipmentTest, NewPiecesAndTheCountArrive) {
    receive({"getwuqi|" + piece(1, 5, 0, 0, 0, 0, 1, 0) + "|"});
    tap(pet_equipment_tab);
    // Worn in the pet's fourth slot (-4), so it can only show up if the redraw keeps the pet's
    // tab.
    receive({"wuqi_add|" + piece(9, 61, 0, -4, 3, 3, 0, 5), "wq_sl|21"});
    ASSERT_EQ(equipment.list_wuqi.size(), 2u);
    EXPECT_EQ(label(slot(4), 0), "冰龙战甲") << "drawn on the tab shown";
    // The count is taken from the reply, not from the two pieces in the list.
    EXPECT_EQ(label(equipment_count_label), "装备数量:21件,40件背包满了.");
}

TEST_F(EquipmentTest, OpeningThePageDrawsTheHeroTabAndTheElementPoints) {
    // The first five points belong to the hero and the last five to the pet. Water is third in
    // each group, so its button shows 3 on the hero's tab and 8 on the pet's.
    game.wuxing_sz = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    receive({"getwuqi|" + piece(2, 40, 0, -1, 2, 0, 1, 3) + "|"});
    tap(pet_equipment_tab);
    EXPECT_EQ(label(water_button), "<color=#00A0FD>水</color>(8)");
    // Filled by hand so that the check below can see the page clear it.
    game.at(element_caption).text->text = "当前金属性增加攻击:3%";
    tap(to_equipment_button);
    EXPECT_TRUE(shown(equipment_screen));
    EXPECT_FALSE(shown(items_screen));
    EXPECT_EQ(equipment.wq_style, 0);
    EXPECT_EQ(label(water_button), "<color=#00A0FD>水</color>(3)");
    EXPECT_EQ(label(element_caption), "");
    // The only weapon is the pet's, so its name must be gone once the hero's tab is back.
    EXPECT_EQ(label(slot(1), 0), "");
    EXPECT_THAT(sent(), ElementsAre(line("get_baodi")));

    tap(to_items_button);
    EXPECT_TRUE(shown(items_screen));
    EXPECT_FALSE(shown(equipment_screen));
}

TEST_F(EquipmentTest, TheSearchNeedsAnIdentifier) {
    tap(equipment_search_button);
    EXPECT_THAT(notices(), ElementsAre("设置的ID不为空"));
    // The "|" separates parts on the wire, so an identifier containing it is refused and nothing
    // is sent.
    game.input(equipment_id_field).text = "a|b";
    tap(equipment_search_button);
    EXPECT_THAT(sent(), IsEmpty());
    game.input(equipment_id_field).text = "1234";
    tap(equipment_search_button);
    EXPECT_THAT(sent(), ElementsAre(line("ss_wuqi|1234")));
}

}  // namespace
}  // namespace pq::heroes
