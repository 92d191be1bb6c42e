/*
 * Collects notices from several threads and shows the newest as a column of pills. post() only
 * appends to pending_; next_frame() takes that list over, ages and drops notices, and calls
 * rebuild() when the shown set has changed. Node work therefore stays on the thread that calls
 * next_frame(), outside the lock.
 */
#include "app/toast_layer.hpp"

#include <memory>

#include "engine/scene.hpp"

namespace pq::app {

namespace {

constexpr float toast_width = 900.0f;
constexpr float toast_height = 96.0f;
constexpr float toast_gap = 12.0f;

std::unique_ptr<engine::Node> toast_node(const std::string& text) {
    auto pill = std::make_unique<engine::Node>("toast");
    pill->size = {toast_width, toast_height};
    pill->image = engine::Image{"card", {0.24f, 0.28f, 0.36f, 0.96f}, 1.0f};  // lighter than the game, so it stands out
    auto label = std::make_unique<engine::Node>("text");
    label->size = {toast_width - 40, toast_height};
    label->text = engine::Text{text, {0.95f, 0.96f, 0.98f, 1.0f}, 34, engine::TextAlign::center};
    pill->add_child(std::move(label));
    return pill;
}

}  // namespace

ToastLayer::ToastLayer(ToastSettings settings) : settings_(settings), root_("toasts") {
    root_.size = {engine::Scene::canvas_width, engine::Scene::canvas_height};
    // Notices never catch a tap meant for the game underneath.
    root_.group = engine::CanvasGroup{1.0f, false, false};
    auto column = std::make_unique<engine::Node>("column");
    // Room for a full stack, one gap per notice: with the default of 3 this is 3 * (96 + 12) = 324
    // units.
    column->size = {toast_width, static_cast<float>(settings_.most_shown) * (toast_height + toast_gap)};
    column->position = {0, -engine::Scene::canvas_height / 2 + 360};
    column->layout = engine::Layout{engine::Layout::Kind::vertical, toast_gap, 0.0f, {}, false, 0.0f};
    column_ = &root_.add_child(std::move(column));
}

void ToastLayer::post(std::string_view text) {
    std::lock_guard lock(mutex_);
    pending_.emplace_back(text);
}

engine::Node& ToastLayer::next_frame() {
    std::vector<std::string> arrived;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short and leaves pending_ empty for the next posts.
        arrived.swap(pending_);
    }
    // Notices pushed out by the limit need no flag of their own, because shown_ can only exceed it
    // after an arrival.
    bool changed = !arrived.empty();
    for (auto& text : arrived) shown_.push_back({std::move(text), settings_.frames_shown});
    while (static_cast<int>(shown_.size()) > settings_.most_shown) shown_.pop_front();
    for (auto& toast : shown_) --toast.frames_left;
    // Every notice starts with the same count and newer ones stand behind older ones, so testing
    // the front is enough.
    while (!shown_.empty() && shown_.front().frames_left <= 0) {
        shown_.pop_front();
        changed = true;
    }
    if (changed) rebuild();
    return root_;
}

void ToastLayer::rebuild() {
    // Destroys the old notice nodes, so no pointer to one may be kept across frames; column_
    // itself stays in root_.
    column_->destroy_children();
    for (const auto& toast : shown_) column_->add_child(toast_node(toast.text));
}

}  // namespace pq::app
