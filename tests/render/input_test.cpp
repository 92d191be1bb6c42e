/*
 * Sends pointer, key, text and wheel events to an InputController over a small tree of controls,
 * then reads the effects from counters, field text and the scroll position. Positions add up from
 * parent to child, with y growing upwards, so the button at 300 on a card at 300 is tapped at 600.
 * Hits go to the topmost control that is shown. Focus lasts from one event to the next, so the
 * order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/layout.hpp"
#include "render/input_controller.hpp"
#include "support.hpp"

namespace pq::render {
namespace {

using engine::Node;
using engine::Vec2;
using test::node;

/// A panel that closes when its background is tapped, with a card of controls on it, a
/// hidden button lying over the card and a scrolling list of rows.
struct InputFixture {
    std::unique_ptr<Node> root = test::canvas_root();
    InputController input{InputSettings{}};
    int closed = 0, bought = 0, hidden_clicked = 0, rows_clicked = 0;
    // These point into the tree that `root` owns and are valid only as long as it is.
    Node *field = nullptr, *locked = nullptr, *toggle = nullptr, *list = nullptr;
    std::vector<bool> toggled;

    InputFixture() {
        Node& panel = root->add_child(node("panel", {0, 0}, {1080, 1920}));
        panel.image = engine::Image{"panel", {}, 1};
        // The listeners capture `this`, so a fixture has to stay where it was built; moving it
        // would leave them counting into the old object.
        panel.button.emplace().add_listener([this] { ++closed; });

        Node& card = panel.add_child(node("card", {0, 300}, {800, 800}));
        card.image = engine::Image{"card", {}, 1};
        card.button.emplace();  // swallows taps on the card

        Node& buy = card.add_child(node("buy", {0, 300}, {300, 100}));
        buy.image = engine::Image{"button", {}, 1};
        buy.button.emplace().add_listener([this] { ++bought; });
        // The caption has no button of its own, so a tap on it has to count for `buy`, its parent.
        buy.add_child(node("caption", {0, 0}, {300, 100})).text = engine::Text{"购买"};

        field = &card.add_child(node("account", {0, 100}, {600, 90}));
        field->input.emplace();
        locked = &card.add_child(node("locked", {0, -20}, {600, 90}));
        locked->input = engine::InputField{"固定", true, "", false};
        toggle = &card.add_child(node("auto", {0, -150}, {100, 100}));
        toggle->toggle.emplace().add_listener([this](bool on) { toggled.push_back(on); });

        // Same place and size as `buy` but added later, so it would take the tap if it were not
        // hidden.
        Node& cover = card.add_child(node("cover", {0, 300}, {300, 100}));
        cover.image = engine::Image{"button", {}, 1};
        cover.button.emplace().add_listener([this] { ++hidden_clicked; });
        cover.canvas_group() = {0, false, false};

        // Ten rows of 100 in a view of 400, with no spacing. The list sits on the panel below the
        // card, from y -700 to -300.
        list = &panel.add_child(node("list", {0, -500}, {800, 400}));
        list->layout = engine::Layout{engine::Layout::Kind::vertical, 0, 0, {}, true, 0};
        for (int i = 0; i < 10; ++i) {
            Node& row = list->add_child(node("row", {}, {800, 100}));
            row.image = engine::Image{"row", {}, 1};
            row.button.emplace().add_listener([this] { ++rows_clicked; });
        }
    }

    void tap(Vec2 p) {
        input.pointer_down(*root, p);
        input.pointer_up(*root, p);
    }
};

TEST(Input, TapsReachTheTopmostShownControlAndCardsSwallowThem) {
    const struct {
        const char* where;
        Vec2 point;
        int closed, bought, hidden;
    } cases[] = {
        {"bare background", {0, 850}, 1, 0, 0},
        {"card", {-360, 0}, 0, 0, 0},
        {"button under a hidden cover", {100, 600}, 0, 1, 0},
        {"caption of the button", {0, 600}, 0, 1, 0},
        {"outside everything", {2000, 0}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A new fixture for each row starts the counters at zero again.
        InputFixture f;
        f.tap(c.point);
        EXPECT_EQ(f.closed, c.closed) << c.where;
        EXPECT_EQ(f.bought, c.bought) << c.where;
        EXPECT_EQ(f.hidden_clicked, c.hidden) << c.where;
    }

    InputFixture f;
    // The press lands on `buy` and the release on the bare panel; neither may count it as a click.
    f.input.pointer_down(*f.root, {0, 600});
    f.input.pointer_up(*f.root, {0, 850});
    EXPECT_EQ(f.bought + f.closed, 0) << "press and release on different controls is no click";

    // The flag is set on the panel, yet it also stops `buy`, two levels further down.
    f.root->child(0).canvas_group().interactable = false;
    f.tap({0, 600});
    EXPECT_EQ(f.bought, 0) << "a panel that is not interactable takes no taps";
}

TEST(Input, FieldsTakeTypedTextWithCaretAndStayReadOnly) {
    InputFixture f;
    f.tap({0, 400});
    ASSERT_EQ(f.input.focused(), f.field);
    f.input.type_text(*f.root, "账号ab");
    f.input.key(*f.root, EditKey::backspace);
    EXPECT_EQ(f.field->input->text, "账号a");
    f.input.key(*f.root, EditKey::home);
    // The caret moves by characters: one step right from the start passes all three bytes of 账, so
    // the x lands between the two Chinese characters.
    f.input.key(*f.root, EditKey::right);
    f.input.type_text(*f.root, "x");
    EXPECT_EQ(f.field->input->text, "账x号a");

    // The input method's composition shows but is not text until committed.
    f.input.key(*f.root, EditKey::end);
    f.input.compose(*f.root, "ni");
    // With a composition open, backspace leaves the committed text alone.
    f.input.key(*f.root, EditKey::backspace);
    EXPECT_EQ(f.field->input->text, "账x号a");
    f.input.type_text(*f.root, "你");
    EXPECT_EQ(f.field->input->text, "账x号a你");
    EXPECT_EQ(f.input.composition(), "");

    // The line break and the tab are dropped, leaving the digits to go in at the caret.
    f.input.paste(*f.root, "12\r\n34\t");
    EXPECT_EQ(f.field->input->text, "账x号a你1234");

    // A read-only field takes no focus, and typing then goes nowhere.
    f.tap({0, 280});
    EXPECT_EQ(f.input.focused(), nullptr);
    f.input.type_text(*f.root, "z");
    EXPECT_EQ(f.locked->input->text, "固定");
    EXPECT_EQ(f.field->input->text, "账x号a你1234");
}

TEST(Input, FieldsKeepTheirLimitAndLoseFocusWhenHidden) {
    InputSettings settings;
    // The limit counts characters, not bytes: four of the six pasted ones stay, though they take
    // twelve bytes.
    settings.max_field_chars = 4;
    InputFixture f;
    f.input = InputController(settings);
    f.tap({0, 400});
    f.input.paste(*f.root, "一二三四五六");
    EXPECT_EQ(f.field->input->text, "一二三四");

    f.field->input->text = "a";  // the game rewrote the field under the caret
    // The caret stood after four characters and the text now has one, so it has to be brought back
    // to the end before "b" goes in.
    f.input.type_text(*f.root, "b");
    EXPECT_EQ(f.field->input->text, "ab");
    f.input.type_text(*f.root, "\xFF");
    EXPECT_EQ(f.field->input->text, "ab\xEF\xBF\xBD") << "a malformed byte goes in as U+FFFD";

    // Hides the card, not the field itself; refresh() drops the focus because a parent of the
    // field is no longer shown.
    f.root->child(0).child(0).canvas_group() = {0, false, false};
    f.input.refresh(*f.root);
    EXPECT_EQ(f.input.focused(), nullptr);

    auto other = test::canvas_root();
    f.input.focus(*f.root, *f.field);
    f.input.refresh(*other);
    EXPECT_EQ(f.input.focused(), nullptr) << "a new scene starts with no focus";
}

TEST(Input, TogglesSwitchOnEveryTap) {
    InputFixture f;
    f.tap({0, 150});
    f.tap({0, 150});
    // The first tap reports true, so the toggle starts off.
    EXPECT_EQ(f.toggled, (std::vector<bool>{true, false}));
    EXPECT_FALSE(f.toggle->toggle->is_on());
}

TEST(Input, DragAndWheelScrollTheListWithoutClickingRows) {
    InputFixture f;
    const float max = engine::max_scroll(*f.list);
    // Content of 10 x 100 less the view of 400 leaves 600 to scroll.
    ASSERT_FLOAT_EQ(max, 600);

    f.input.pointer_down(*f.root, {0, -500});
    f.input.pointer_move(*f.root, {0, -490});  // inside the threshold: still a tap
    EXPECT_FLOAT_EQ(f.list->layout->scroll, 0);
    // The pointer is now 200 above the press, and the list scrolls by all 200, including the 10
    // that had no effect at first. Past the threshold the press is a drag, so the release clicks
    // no row.
    f.input.pointer_move(*f.root, {0, -300});
    f.input.pointer_up(*f.root, {0, -300});
    EXPECT_FLOAT_EQ(f.list->layout->scroll, 200);
    EXPECT_EQ(f.rows_clicked, 0);

    // A positive wheel step raises the scroll, so ten steps from 200 run into the upper end and a
    // hundred back run into zero.
    f.input.wheel(*f.root, {0, -500}, 10);
    EXPECT_FLOAT_EQ(f.list->layout->scroll, max) << "kept inside the content";
    f.input.wheel(*f.root, {0, -500}, -100);
    EXPECT_FLOAT_EQ(f.list->layout->scroll, 0);

    f.tap({0, -350});
    EXPECT_EQ(f.rows_clicked, 1);
    // The scroll is at zero and a positive step would raise it, so a wheel event that reached the
    // list would show.
    f.input.wheel(*f.root, {0, 600}, 3);
    EXPECT_FLOAT_EQ(f.list->layout->scroll, 0) << "the wheel over the card leaves the list alone";
}

}  // namespace
}  // namespace pq::render
