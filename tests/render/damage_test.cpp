/*
 * Adds rectangles to a Damage that may hold three and compares the list it keeps, order included,
 * with the expected one.
 */
#include <gtest/gtest.h>

#include "render/damage.hpp"

namespace pq::render {
namespace {

bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(Damage, RectanglesThatMeetAreJoinedAndOthersKeptApart) {
    struct Case {
        const char* what;
        std::vector<SDL_Rect> added;
        std::vector<SDL_Rect> expected;
    };
    // In the third row the long strip joins the first square into x 0 to 35, which now overlaps
    // the square at 30, giving 0 to 40. In the last row a fourth separate rectangle passes the
    // limit, and the bounds of all four, 21 by 31, replace them.
    const Case cases[] = {
        {"apart", {{0, 0, 10, 10}, {20, 0, 10, 10}}, {{0, 0, 10, 10}, {20, 0, 10, 10}}},
        {"touching edges stay apart", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 10, 10}, {10, 0, 10, 10}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"a join that reaches a third", {{0, 0, 10, 10}, {30, 0, 10, 10}, {5, 0, 30, 4}}, {{0, 0, 40, 10}}},
        {"empty ones add nothing", {{0, 0, 0, 10}, {3, 3, 10, 0}}, {}},
        {"past the limit, one holding all", {{0, 0, 1, 1}, {10, 0, 1, 1}, {20, 0, 1, 1}, {0, 30, 1, 1}},
         {{0, 0, 21, 31}}},
    };
    for (const Case& c : cases) {
        Damage damage(3);
        for (const SDL_Rect& r : c.added) damage.add(r);
        ASSERT_EQ(damage.rects().size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < c.expected.size(); ++i) EXPECT_TRUE(same(damage.rects()[i], c.expected[i])) << c.what;
    }
}

}  // namespace
}  // namespace pq::render
