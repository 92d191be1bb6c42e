/*
 * Runs the toast layer frame by frame without a window, posting first and then inspecting the root
 * that next_frame() returns.
 */
#include "app/toast_layer.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "engine/placement.hpp"

namespace pq::app {
namespace {

// Collects the labels in order; text_in() giving null marks the end, so an empty layer yields an
// empty list.
std::vector<std::string> shown(engine::Node& root) {
    std::vector<std::string> texts;
    for (std::size_t k = 0; root.text_in(k) != nullptr; ++k) texts.push_back(root.text_in(k)->text);
    return texts;
}

TEST(ToastLayer, PostsFromAnyThreadShowOnTheNextFrameAndLeaveInOrder) {
    ToastLayer toasts({.frames_shown = 3, .most_shown = 2});
    // The join makes sure the post is finished before this thread asks for the frame.
    std::thread([&] { toasts.post("完成广告"); }).join();
    EXPECT_EQ(shown(toasts.next_frame()), std::vector<std::string>{"完成广告"});

    toasts.post("第二条");
    toasts.post("第三条");  // more than fit: the oldest leaves first
    EXPECT_EQ(shown(toasts.next_frame()), (std::vector<std::string>{"第二条", "第三条"}));
    toasts.next_frame();
    EXPECT_TRUE(shown(toasts.next_frame()).empty()) << "each stays its frames, then goes";
}

TEST(ToastLayer, NeverTakesATap) {
    ToastLayer toasts;
    toasts.post("加载广告失败,请重新点击一下");
    engine::Node& root = toasts.next_frame();
    EXPECT_EQ(engine::hit_test(root, {0, -900 + 360}), nullptr);
}

}  // namespace
}  // namespace pq::app
