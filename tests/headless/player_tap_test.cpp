#include <gtest/gtest.h>

#include <memory>

#include "headless/player_tap.hpp"

namespace pq::headless {
namespace {

using engine::Node;

Node& add(Node& parent, std::string name, engine::Vec2 size) {
    auto node = std::make_unique<Node>(std::move(name));
    node->size = size;
    return parent.add_child(std::move(node));
}

// A button under a disabled sheet, and a notice's card floating over both: the tap is
// refused, and the message names the sheet that swallows it, not the card a touch
// passes through.
TEST(PlayerTap, ACoveredControlNamesWhatCatchesTheTouch) {
    engine::Clock clock;
    engine::Scene scene("tap", clock);
    Node& button = add(scene.root(), "button", {200, 100});
    button.button.emplace();
    Node& sheet = add(scene.root(), "sheet", {1080, 1920});
    sheet.image.emplace();
    sheet.canvas_group().interactable = false;
    Node& card = add(scene.root(), "card", {800, 400});
    card.image.emplace();
    card.image->raycast_target = false;

    render::InputController input(render::InputSettings{});
    try {
        tap_as_player(scene, button, input);
        FAIL() << "the tap went through";
    } catch (const CommandError& error) {
        EXPECT_STREQ(error.what(), "\"button\" is covered by \"sheet\" at its centre");
    }
}

}  // namespace
}  // namespace pq::headless
