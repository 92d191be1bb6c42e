// Every list panel says when its list is empty, and says nothing once the list holds a row.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/feature_fixture.hpp"
#include "economy/cities/ids.hpp"
#include "economy/ids.hpp"
#include "economy/mines/ids.hpp"
#include "ui/highlight.hpp"

namespace pq::economy {
namespace {

// Feeds list panels a reply without records and then one with a record, and reads the panel's note
// after each through the fixture's helper. The first test runs a table of panels and replies. The
// second covers what the table does not: a view whose empty reply must leave the note hidden, and
// a list emptied by a purchase instead of by a fresh listing.
class EmptyListsTest : public app::test_support::FeatureTest {
protected:
    engine::Node& note(const engine::ControlId& panel) {
        engine::Node* found = at(panel).find("empty_note");
        // The helper returns a reference, so a missing node cannot be passed on as null; the
        // exception fails the test with the panel's name.
        if (found == nullptr) throw std::logic_error(std::string(panel.name) + " has no empty note");
        return *found;
    }
};

TEST_F(EmptyListsTest, AnEmptyListingShowsItsNoteAndAListingWithARowHidesIt) {
    const struct {
        const engine::ControlId* panel;
        const char* empty_reply;
        const char* filled_reply;
        const char* note;
    } cases[] = {
        {&mailbox_panel, "youjian_get", "youjian_get|41^系统奖励", "暂无邮件"},
        {&equipment_page, "get_jiaoyi2", "get_jiaoyi2|1[10[0[0[0[0[0[0", "暂无上架"},
        {&equipment_page, "get_jiaoyi3", "get_jiaoyi3|1[10[0[0[0[0[0[0", "你还没有上架装备"},
        {&fruit_page, "get_jiaoyi", "get_jiaoyi|5[100[9", "暂无上架"},
        {&item_market_panel, "get_jy_wp", "get_jy_wp|5[0[4[30[30", "暂无上架"},
        {&cities::city_region_image, "get_cheng", "get_cheng|41[青云城", "暂无主城,点击下方按钮建城"},
        {&mines::mines_window, "get_tian", "get_tian|31[张三的灵田[1", "这块灵田还没有开发,点空位开发"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.empty_reply);
        // The rows share one game, and the equipment page appears twice: its second row starts
        // hidden only because the first one ended with a filled reply.
        EXPECT_FALSE(shown(note(*c.panel))) << "before any listing";
        receive({c.empty_reply});
        EXPECT_TRUE(shown(note(*c.panel)));
        EXPECT_EQ(label(note(*c.panel)), c.note);
        receive({c.filled_reply});
        EXPECT_FALSE(shown(note(*c.panel)));
    }
}

TEST_F(EmptyListsTest, TheMineViewIsPaintedAndNeverCalledUndevelopedAndTheLastListingBoughtLeavesTheNote) {
    const auto mine_view_chosen = [this] {
        return at(mines::mine_view_button).image_in(0)->color == ui::chosen_background;
    };
    tap(mines::mines_button);
    EXPECT_FALSE(mine_view_chosen()) << "the window opens on a field";
    tap(mines::mine_view_button);
    EXPECT_TRUE(mine_view_chosen()) << "the mine view's tab is painted like the field buttons";
    // The same bare reply shows the note in the table above, where no mine view was chosen, so the
    // result depends on the view.
    receive({"get_tian"});
    EXPECT_FALSE(shown(note(mines::mines_window))) << "the mines are made by the server, not developed";

    // Buying the only piece on offer empties the list the player is looking at.
    receive({"get_jiaoyi2|1[10[0[0[0[0[0[0"});
    tap(at(equipment_listings).child(0));
    // The purchase reply below carries no id. It removes the listing tapped above, which takes the
    // list from one row to none.
    receive({"wuqiXq_jiaoyi|1|2|3|4|5|0|100|"});
    receive({"goumai_wq"});
    EXPECT_TRUE(shown(note(equipment_page)));
}

}  // namespace
}  // namespace pq::economy
