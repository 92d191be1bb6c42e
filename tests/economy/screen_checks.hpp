#pragma once

#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/feature_fixture.hpp"
#include "economy/ids.hpp"
#include "engine/control_id.hpp"
#include "engine/node.hpp"
#include "ui/highlight.hpp"

// What the tests of the economy's screens share: a tab painted chosen, a control with its
// one action, the declarations against the scene, and a table of replies a fuzzer might send.
namespace pq::economy::test_support {

/// True when the button is painted as the chosen entry of its row.
inline bool painted_chosen(engine::Node& button) {
    const engine::Image* image = button.image_in(0);
    return image != nullptr && image->color == ui::chosen_background;
}

/// A reply a fuzzer might send, and whether its handler must give up on it.
struct Malformed {
    std::string reply;
    bool unreadable;  ///< the handler stops and the overlay names the reply
};

class ScreenTest : public app::test_support::FeatureTest {
protected:
    /// The node has exactly one action, and tapping it plays the click sound once (none
    /// when `silent`).
    void expect_one_action(engine::Node& node, const std::string& what, bool silent = false) {
        ASSERT_TRUE(node.button) << what;
        EXPECT_EQ(node.button->listener_count(), 1u) << what << " has one action";
        const int clicks = sound.clicks;
        node.button->click();
        EXPECT_EQ(sound.clicks, clicks + (silent ? 0 : 1)) << what;
    }
    void expect_one_action(const engine::ControlId& control, bool silent = false) {
        expect_one_action(at(control), std::string(control.name), silent);
    }

    /// Every declaration is in the scene with the labels, images and fields the code reads.
    void expect_declared(std::span<const engine::ControlId* const> declared) {
        for (const std::string& failure : engine::check_controls(game.scene, declared)) ADD_FAILURE() << failure;
    }

    /// Feeds each reply, then a probe that must still run: an unreadable reply shows the
    /// overlay naming its type, a readable one leaves the overlay hidden.
    void expect_survives(const std::vector<Malformed>& replies) {
        int probe = 0;
        for (const Malformed& c : replies) {
            SCOPED_TRACE(c.reply.substr(0, 80));
            clear_overlay();
            const std::string next = "jb_b|" + std::to_string(++probe);
            receive({c.reply, next});
            EXPECT_EQ(label(gold_label), std::to_string(probe)) << "the reply after it ran";
            const std::string type = c.reply.substr(0, c.reply.find('|'));
            if (c.unreadable) {
                ASSERT_TRUE(overlay());
                EXPECT_NE(overlay()->find("reply \"" + type + "\""), std::string::npos) << *overlay();
            } else {
                EXPECT_FALSE(overlay()) << *overlay();
            }
        }
    }
};

}  // namespace pq::economy::test_support
