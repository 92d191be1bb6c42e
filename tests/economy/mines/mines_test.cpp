// The mines-and-fields window: its two views, the twenty slots, one slot's detail and its
// buttons; each reply's labels and what each control sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "economy/mines/ids.hpp"
#include "economy/screen_checks.hpp"
#include "ui/visibility.hpp"

namespace pq::economy::mines {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using app::test_support::line;
using test_support::painted_chosen;

// Drives the mines window with taps and scripted server replies, then checks labels, panels,
// notices and the requests sent. A field or view tap asks for a listing, the listing fills the
// slot rows, and a slot tap picks the index in detail.int_kuang that search, occupy and harvest
// then act on. The replies kuang_ss and kuang_sh name no slot, so they fall on the slot picked at
// that moment. sent() hands over the requests made since its last call, so a bare sent() discards
// set-up traffic before the step under test.
constexpr const char* iron = "<color=#00A0FD>铁矿</color>";
constexpr const char* silver = "<color=#10FD00>银矿</color>";
constexpr const char* gold = "<color=#FFD400>金矿</color>";

class MinesTest : public test_support::ScreenTest {
protected:
    MineSlots& slots = economy.mines.slots;
    SlotDetail& detail = economy.mines.detail;
    engine::Node& slot(std::size_t k) { return *game.list_button_kuang.at(k); }
    engine::Node& field(std::size_t k) { return *game.list_button_tian.at(k); }

    /// The window open on field 5 with two slots.
    void open_field_5() {
        tap(mines_button);
        tap(field(5));
        // Entries are split by | and their fields by [ into id, name and kind: slot 0 is id 31 of
        // kind 1 (silver), slot 1 is id 32 of kind 2 (gold).
        receive({"get_tian|31[张三的灵田[1|32[无名[2"});
        sent();
    }
};

TEST_F(MinesTest, TheWindowOpensOnTheFirstFieldAndTheViewsAskForTheirSlots) {
    tap(mines_button);
    EXPECT_TRUE(shown(mines_window));
    EXPECT_TRUE(painted_chosen(field(0)));
    EXPECT_EQ(label(field(79)), "灵田80");
    tap(field(5));
    EXPECT_TRUE(painted_chosen(field(5)));
    EXPECT_FALSE(painted_chosen(field(0)));
    EXPECT_EQ(slots.int_tian, 5);
    tap(mine_view_button);
    // The mine view shares int_tian with the fields; it goes out as -1, a number no field row has.
    EXPECT_EQ(slots.int_tian, MineSlots::mine_view);
    EXPECT_FALSE(painted_chosen(field(5))) << "no field is chosen in the mine view";
    EXPECT_THAT(sent(), ElementsAre(line("get_tian|0"), line("get_tian|5"), line("get_tian|-1")));
}

TEST_F(MinesTest, SlotsShowTheKindByNameAndTheFirstTwentyOfALongList) {
    receive({"get_tian|1[甲[0|2[乙[1|3[丙[2"});
    EXPECT_EQ(label(slot(0), 0), iron);
    EXPECT_EQ(label(slot(0), 1), "甲");
    EXPECT_EQ(label(slot(1), 0), silver);
    EXPECT_EQ(label(slot(2), 0), gold);
    EXPECT_EQ(label(slot(3), 0), "");
    EXPECT_EQ(label(slot(3), 1), "");

    std::string listing = "get_tian";
    // k % 3 keeps each kind inside the table, and 25 entries run past the twenty rows, so row 19
    // is the last one filled.
    for (int k = 0; k < 25; ++k) listing += "|" + std::to_string(100 + k) + "[矿" + std::to_string(k) + "[" + std::to_string(k % 3);
    receive({listing});
    EXPECT_EQ(slots.list_tian.size(), 25u);
    EXPECT_EQ(label(slot(19), 1), "矿19");
    receive({"get_tian|1[怪[7"});
    EXPECT_EQ(label(slot(0), 0), "") << "a kind outside the table has no name";
    EXPECT_FALSE(overlay());
}

TEST_F(MinesTest, AHeldSlotOpensAtOnceAndItsDetailArrivesWithTheReply) {
    open_field_5();
    tap(slot(1));
    EXPECT_EQ(detail.int_kuang, 1);
    EXPECT_TRUE(shown(slot_detail_panel));
    // The request carries the slot's id 32, not its index 1.
    EXPECT_THAT(sent(), ElementsAre(line("get_kuang_xq|32")));

    receive({"get_kuang_xq|2|张三|李四|3600|120"});
    EXPECT_EQ(label(slot_kind_label), std::string("矿详情:") + gold);
    EXPECT_EQ(label(slot_finder_label), "发现者:张三");
    EXPECT_EQ(label(slot_holder_label), "占领者:李四");
    EXPECT_EQ(label(slot_ripening_label), "成熟剩余时间:3600");
    EXPECT_EQ(label(slot_cooldown_label), "发起占领冷却:120");

    // The text 0 turns into the finished wording while 00 is printed as received, so the handler
    // compares text and not a parsed number.
    const struct {
        const char* reply;
        const char* ripening;
        const char* cooldown;
    } times[] = {
        {"get_kuang_xq|0|a|b|0|0", "成熟剩余时间:已成熟", "发起占领冷却:已经完成"},
        {"get_kuang_xq|0|a|b|00|00", "成熟剩余时间:00", "发起占领冷却:00"},
    };
    for (const auto& t : times) {
        receive({t.reply});
        EXPECT_EQ(label(slot_ripening_label), t.ripening) << t.reply;
        EXPECT_EQ(label(slot_cooldown_label), t.cooldown) << t.reply;
    }
}

TEST_F(MinesTest, AnEmptySlotOpensOnlyInAFieldWhereSearchingDevelopsIt) {
    tap(mine_view_button);
    receive({"get_tian|1[甲[0"});
    sent();
    // The listing holds one slot, so row 4 is past its end: the labels get their empty wording
    // even though the panel stays closed.
    tap(slot(4));
    EXPECT_EQ(label(slot_kind_label), "矿详情:空");
    EXPECT_EQ(label(slot_finder_label), "发现者:未发现");
    EXPECT_EQ(label(slot_holder_label), "占领者:未占领");
    EXPECT_EQ(label(slot_ripening_label), "");
    EXPECT_FALSE(shown(slot_detail_panel)) << "an empty mine opens nothing";
    tap(search_slot_button);
    EXPECT_THAT(sent(), IsEmpty());

    open_field_5();
    tap(slot(4));
    EXPECT_TRUE(shown(slot_detail_panel));
    EXPECT_EQ(label(search_slot_button), "开发 3000金币") << "the button names the price of what it does";
    tap(slot(0));
    EXPECT_EQ(label(search_slot_button), "搜索 1000金币");
    sent();
    // Tapping an empty slot asks for no detail, so after the drain above only the develop request
    // goes out, and it carries field 5 rather than a slot id.
    tap(slot(4));
    tap(search_slot_button);
    EXPECT_THAT(sent(), ElementsAre(line("kuang_cj|5")));
    // The new slot (id 33, kind 0) is appended to the list, so it shows in row 2 and not in row 4,
    // which was tapped.
    receive({"kuang_cj|33|新灵田|0"});
    EXPECT_FALSE(shown(slot_detail_panel));
    ASSERT_EQ(slots.list_tian.size(), 3u);
    EXPECT_EQ(label(slot(2), 0), iron);
    EXPECT_EQ(label(slot(2), 1), "新灵田");
}

TEST_F(MinesTest, OccupyingOrHarvestingAnEmptySlotSaysItIsNotFound) {
    open_field_5();
    tap(slot(9));
    tap(occupy_slot_button);
    tap(harvest_slot_button);
    EXPECT_THAT(sent(), IsEmpty());
    EXPECT_THAT(notices(), ElementsAre("此矿还没被发现呢!", "此矿还没被发现呢!"));
}

TEST_F(MinesTest, SearchingRerollsTheKindAndTheMaturingStartsOver) {
    open_field_5();
    tap(slot(0));
    receive({"get_kuang_xq|1|张三|张三|0|0"});
    sent();
    tap(search_slot_button);
    EXPECT_THAT(sent(), ElementsAre(line("kuang_ss|31")));
    // The reply holds just the new kind: slot 0 goes from 1 to 2. The 28800 expected below is not
    // in the reply; the handler writes it over the finished wording.
    receive({"kuang_ss|2"});
    EXPECT_EQ(slots.list_tian[0].pz, 2);
    EXPECT_EQ(label(slot_kind_label), std::string("矿详情:") + gold);
    EXPECT_EQ(label(slot_ripening_label), "成熟剩余时间:28800");
    EXPECT_EQ(label(slot(0), 0), gold);
    EXPECT_EQ(notices().back(), "搜索成功");
}

TEST_F(MinesTest, HarvestingRemovesTheSlotAndLaterSlotsMoveDown) {
    open_field_5();
    tap(slot(0));
    tap(harvest_slot_button);
    EXPECT_THAT(sent(), ElementsAre(line("get_kuang_xq|31"), line("kuang_sh|31")));
    receive({"kuang_sh"});
    ASSERT_EQ(slots.list_tian.size(), 1u);
    EXPECT_EQ(label(slot(0), 1), "无名");
    EXPECT_EQ(label(slot(1), 1), "");
    EXPECT_FALSE(shown(slot_detail_panel));
    EXPECT_EQ(notices().back(), "收货成功");

    // Index 4 is past the one slot left. That slot has kind 2, so a kuang_ss|1 landing on it by
    // mistake would show as kind 1.
    detail.int_kuang = 4;
    receive({"kuang_sh", "kuang_ss|1"});
    EXPECT_EQ(slots.list_tian.size(), 1u) << "a slot outside the list changes nothing";
    EXPECT_EQ(slots.list_tian[0].pz, 2);
}

TEST_F(MinesTest, OccupyingSendsTheSlotAndTheFightClosesTheWindowsPanels) {
    open_field_5();
    tap(slot(1));
    tap(occupy_slot_button);
    EXPECT_THAT(sent(), ElementsAre(line("get_kuang_xq|32"), line("zhanling|32")));
    // Shown directly, since nothing earlier in this test opens the panel and its closing could not
    // be seen otherwise.
    ui::Xianshi_dis(at(challenge_panel), 1);
    receive({"kuang_bat"});
    EXPECT_FALSE(shown(slot_detail_panel));
    EXPECT_FALSE(shown(mines_window));
    EXPECT_FALSE(shown(challenge_panel));
}

TEST_F(MinesTest, EveryControlIsInTheSceneAndHasItsOneAction) {
    expect_declared(all_mine_controls);
    for (const engine::ControlId* control : {&mines_button, &mines_window, &mine_view_button, &slot_detail_panel,
                                             &search_slot_button, &occupy_slot_button, &harvest_slot_button})
        expect_one_action(*control);
    expect_one_action(field(0), "field row");
    expect_one_action(slot(0), "slot row");
}

TEST_F(MinesTest, RepliesTheHandlersCannotReadStopThemAndTheNextReplyRuns) {
    open_field_5();
    detail.int_kuang = 0;
    // Missing fields and numbers that do not parse as whole integers, such as 1e9, stop the
    // handler. Negative or unknown kinds and surplus fields are accepted.
    expect_survives({
        {"get_tian|1[甲", true},
        {"get_tian|x[甲[0", true},
        {"get_tian|1[甲[1e9", true},
        {"get_tian|-1[甲[-5", false},
        {"get_kuang_xq|x|a|b|0|0", true},
        {"get_kuang_xq|1|a|b|0", true},
        {"get_kuang_xq|99|a|b|0|0|extra", false},
        {"kuang_ss", true},
        {"kuang_ss|金", true},
        {"kuang_ss|-4", false},
        {"kuang_cj|1|名", true},
        {"kuang_cj|x|名|0", true},
        {"kuang_sh|extra", false},
        {"kuang_bat|extra", false},
    });
}

}  // namespace
}  // namespace pq::economy::mines
