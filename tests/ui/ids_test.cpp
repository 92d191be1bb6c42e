/*
 * Checks the test scene against the controls the UI layer declares; an empty result means that
 * nothing is amiss.
 */
#include "ui/ids.hpp"

#include <gtest/gtest.h>

#include "test_scene.hpp"

namespace pq::ui {
namespace {

TEST(Ids, TheTestSceneHasEveryControlTheLayerDeclaresWithWhatItReadsInside) {
    test::TestScene world;
    EXPECT_EQ(engine::check_controls(*world.scene, ids::all), std::vector<std::string>{});
}

}  // namespace
}  // namespace pq::ui
