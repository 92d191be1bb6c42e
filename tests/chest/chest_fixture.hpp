#pragma once

#include <string>

#include "app/feature_fixture.hpp"
#include "chest/feature.hpp"
#include "chest/ids.hpp"

namespace pq::chest::test {

/// A client on the game screen with the chest's modules at hand.
class ChestTest : public app::test_support::FeatureTest {
protected:
    /// One fixed tick of the whole client: the countdowns, then at most one reply.
    void tick(int n = 1) { client.client().step_fixed(n); }
    void frames(int n) { client.client().clock().step_frame(n); }

    chest::Feature& chest = client.screen().chest;
    Countdowns& countdowns = chest.countdowns;
};

}  // namespace pq::chest::test
