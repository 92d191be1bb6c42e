#include "ui/notices.hpp"

#include <gtest/gtest.h>

#include "test_scene.hpp"
#include "ui/ids.hpp"
#include "ui/text_dis.hpp"
#include "ui/visibility.hpp"

namespace pq::ui {
namespace {

class NoticesTest : public ::testing::Test {
protected:
    std::string message(std::size_t entry) { return notices.texts_list.at(entry)->text_in(1)->text; }
    float y(std::size_t entry) { return notices.texts_list.at(entry)->position.y; }
    bool shown(std::size_t entry) { return is_shown(*notices.texts_list.at(entry)); }
    int jc(std::size_t entry) { return notices.texts_list.at(entry)->behaviour<text_dis>()->jc; }

    test::TestScene world;
    Notices notices{*world.scene};
};

TEST_F(NoticesTest, ANoticeRisesHoldsAndVanishesOnItsTimeline) {
    notices.text_dis_f("");  // makes the pool's first entry: it starts as the template is
    world.clock.step_fixed(200);
    ASSERT_EQ(notices.texts_list.size(), 1u);
    ASSERT_FALSE(shown(0));

    notices.text_dis_f("上架成功");  // a free entry: placed at the start and shown
    EXPECT_EQ(message(0), "上架成功");
    EXPECT_EQ(notices.texts_list[0]->position, (engine::Vec2{0, 80}));
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(jc(0), 0);

    struct Tick {
        int tick;
        float y;
        bool shown;
    };
    int now = 0;
    for (const Tick t : {Tick{1, 85, true}, Tick{2, 90, true}, Tick{79, 475, true}, Tick{80, 475, true},
                         Tick{119, 475, true}, Tick{120, 475, false}, Tick{400, 475, false}}) {
        world.clock.step_fixed(t.tick - now);
        now = t.tick;
        EXPECT_FLOAT_EQ(y(0), t.y) << "tick " << t.tick;
        EXPECT_EQ(shown(0), t.shown) << "tick " << t.tick;
    }
    EXPECT_EQ(jc(0), 0);
    EXPECT_EQ(notices.texts_list[0]->canvas_group().opacity, 0.0f);
    EXPECT_FALSE(notices.texts_list[0]->canvas_group().interactable);
    EXPECT_EQ(message(0), "上架成功");  // the label keeps its last words while free
}

TEST_F(NoticesTest, ThePoolGrowsOnlyWhileEveryEntryIsInUseAndIsReused) {
    notices.text_dis_f("first");
    ASSERT_EQ(notices.texts_list.size(), 1u);
    EXPECT_TRUE(shown(0));  // the template is shown, so its copy is too
    EXPECT_EQ(notices.texts_list[0]->parent(), &world.at(ids::notice_container));
    world.clock.step_fixed(10);

    notices.text_dis_f("second");  // the first is still rising
    ASSERT_EQ(notices.texts_list.size(), 2u);
    EXPECT_EQ(message(0), "first");
    EXPECT_EQ(message(1), "second");
    world.clock.step_fixed(1);
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_FLOAT_EQ(y(0) - y(1), 50.0f);  // 10 ticks older, 5 units a tick higher

    world.clock.step_fixed(120);  // both gone
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
    notices.text_dis_f("third");
    notices.text_dis_f("fourth");
    EXPECT_EQ(notices.texts_list.size(), 2u);
    EXPECT_EQ(message(0), "third");
    EXPECT_EQ(message(1), "fourth");
    EXPECT_FLOAT_EQ(y(0), 80.0f);

    notices.text_dis_f("fifth");  // never overwrites a visible one
    EXPECT_EQ(notices.texts_list.size(), 3u);
    EXPECT_EQ(message(0), "third");

    world.clock.step_fixed(121);
    notices.text_dis_f("sixth");  // the first entry is free again and is the one reused
    EXPECT_EQ(notices.texts_list.size(), 3u);
    EXPECT_EQ(message(0), "sixth");
}

TEST_F(NoticesTest, TheTemplateItselfNeverMovesOrHides) {
    engine::Node& tpl = world.at(ids::notice_template);
    const engine::Vec2 start = tpl.position;
    world.clock.step_fixed(300);
    notices.text_dis_f("x");
    world.clock.step_fixed(50);
    EXPECT_EQ(tpl.position, start);
    EXPECT_TRUE(is_shown(tpl));
    EXPECT_EQ(tpl.behaviour<text_dis>()->jc, 0);
}

}  // namespace
}  // namespace pq::ui
