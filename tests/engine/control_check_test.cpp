/*
 * Builds a scene with a single registered control and checks the messages check_controls() gives
 * for declarations that it meets, meets in part or misses altogether.
 */
#include "engine/control_id.hpp"

#include <gtest/gtest.h>

#include "engine/scene.hpp"

namespace pq::engine {
namespace {

TEST(ControlCheck, NamesTheDeclarationThatTheSceneDoesNotSatisfy) {
    Clock clock;
    Scene scene("check", clock);
    Node& row = scene.root().add_child(std::make_unique<Node>("row"));
    // The row has no children, so its own label is the one text counted "inside" it, and there is
    // no image.
    row.button.emplace();
    row.text.emplace();
    scene.register_control({ControlArray::arry_button, 0}, row);

    constexpr ControlId fine{"fine_row", {ControlArray::arry_button, 0}, {.texts = 1}};
    constexpr ControlId short_of_labels{"row_with_icon", {ControlArray::arry_button, 0}, {.texts = 2, .images = 1}};
    constexpr ControlId absent{"chest_button", {ControlArray::arry_button3, 7}};
    const std::array<const ControlId*, 3> declared{&fine, &short_of_labels, &absent};

    const auto failures = check_controls(scene, declared);
    // Three failures from two declarations: `fine` adds none, while `short_of_labels` lacks both a
    // text and an image and gets a line for each.
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0], "row_with_icon (arry_button 0): needs 2 text labels inside, has 1");
    EXPECT_EQ(failures[1], "row_with_icon (arry_button 0): needs 1 images inside, has 0");
    EXPECT_EQ(failures[2], "chest_button (arry_button3 7): not in the scene");
}

}  // namespace
}  // namespace pq::engine
