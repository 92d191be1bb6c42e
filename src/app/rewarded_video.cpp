#include "app/rewarded_video.hpp"

#include <memory>

#include "net/wire.hpp"
#include "ui/visibility.hpp"

namespace pq::app {

namespace {

using engine::Node;

Node& add_label(Node& parent, std::string name, engine::Vec2 position, engine::Vec2 size, std::string text,
                int font_size) {
    auto node = std::make_unique<Node>(std::move(name));
    node->position = position;
    node->size = size;
    node->text = engine::Text{std::move(text), engine::Color::grey(0.95f), font_size, engine::TextAlign::center};
    return parent.add_child(std::move(node));
}

Node& add_button(Node& parent, std::string name, engine::Vec2 position, std::string_view caption) {
    auto node = std::make_unique<Node>(std::move(name));
    node->position = position;
    node->size = {460.0f, 110.0f};
    node->group = engine::CanvasGroup{};
    node->image = engine::Image{"button_primary", {0.24f, 0.48f, 0.97f, 1.0f}, 1.0f};
    node->button = engine::Button{};
    Node& button = parent.add_child(std::move(node));
    add_label(button, "caption", {}, button.size, std::string(caption), 40);
    return button;
}

}  // namespace

RewardedVideo::RewardedVideo(engine::Scene& scene, RewardedVideoOptions options, Callbacks callbacks)
    : scene_(scene), options_(options), callbacks_(std::move(callbacks)) {}

RewardedVideo::~RewardedVideo() {
    tick_.reset();
    if (holder_) holder_->destroy_children();  // its buttons refer to this object
}

std::string RewardedVideo::countdown_caption(int ticks) {
    const int per_second = engine::Clock::fixed_ticks_per_second;
    return "广告 " + net::render_int((ticks + per_second - 1) / per_second) + " 秒";
}

void RewardedVideo::load() {
    worker_.post(options_.load_delay, [this] {
        loaded_ = true;
        if (callbacks_.on_cached) callbacks_.on_cached();
    });
}

Node* RewardedVideo::layer() {
    // The scene keeps a layer for the video under its notices and the exception overlay,
    // which must stay on top; a scene without one gets a layer over everything.
    if (Node* layer = scene_.find_node(layer_name)) return layer;
    auto holder = std::make_unique<Node>(std::string(layer_name));
    holder->size = {engine::Scene::canvas_width, engine::Scene::canvas_height};
    return &scene_.root().add_child(std::move(holder));
}

void RewardedVideo::show() {
    if (!loaded_.exchange(false) || showing()) return;
    if (!holder_) holder_ = layer();
    // A full-screen button with nothing to do swallows every tap meant for the game.
    auto panel = std::make_unique<Node>(std::string(panel_name));
    panel->size = holder_->size;
    panel->group = engine::CanvasGroup{};
    // A video fills the screen: nothing of the game shows through it.
    panel->image = engine::Image{"bg", {0.04f, 0.05f, 0.08f, 1.0f}, 1.0f};
    panel->button = engine::Button{};
    panel_ = &holder_->add_child(std::move(panel));

    add_label(*panel_, "title", {0.0f, 300.0f}, {900.0f, 120.0f}, "奖励视频", 64);
    ticks_left_ = options_.video_seconds * engine::Clock::fixed_ticks_per_second;
    countdown_ = &add_label(*panel_, "countdown", {0.0f, 120.0f}, {900.0f, 80.0f}, countdown_caption(ticks_left_), 44);
    Node& skip_button = add_button(*panel_, "skip", {0.0f, -120.0f}, skip_caption);
    skip_button.button->add_listener([this] { skip(); });
    close_button_ = &add_button(*panel_, "close", {0.0f, -300.0f}, close_caption);
    close_button_->button->add_listener([this] { close_with_reward(); });
    ui::Xianshi_dis(*close_button_, 0);

    closing_ = false;
    tick_ = scene_.clock().on_fixed([this] { tick(); });
}

void RewardedVideo::skip() {
    if (showing() && !closing_) finish(callbacks_.on_skipped);
}

void RewardedVideo::close_with_reward() {
    if (showing() && !closing_ && ticks_left_ == 0) finish(callbacks_.on_complete);
}

void RewardedVideo::finish(const std::function<void()>& outcome) {
    // The panel goes on the next tick: the tap that closes it is still running inside it.
    closing_ = true;
    worker_.post(std::chrono::milliseconds(0), [outcome] {
        if (outcome) outcome();
    });
}

void RewardedVideo::tick() {
    if (closing_) {
        tick_.reset();
        holder_->destroy_children();
        panel_ = countdown_ = close_button_ = nullptr;
        return;
    }
    if (ticks_left_ == 0) return;
    --ticks_left_;
    countdown_->text->text = countdown_caption(ticks_left_);
    if (ticks_left_ == 0) ui::Xianshi_dis(*close_button_, 1);
}

}  // namespace pq::app
