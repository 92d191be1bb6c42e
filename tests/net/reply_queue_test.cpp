/*
 * Walks one ReplyQueue, limited to three lines and ten bytes, through refusals, an exact fit and
 * removals; each step builds on what the last one left.
 */
#include "net/reply_queue.hpp"

#include <gtest/gtest.h>

namespace pq::net {
namespace {

TEST(ReplyQueue, RefusesWhatWouldPassItsLinesOrBytesAndTakingMakesRoom) {
    ReplyQueue queue({.max_lines = 3, .max_bytes = 10});
    EXPECT_TRUE(queue.push_all({"ab", "cd"}));
    EXPECT_FALSE(queue.push_all({"e", "f"})) << "four lines";
    EXPECT_FALSE(queue.push("0123456")) << "thirteen bytes";
    EXPECT_EQ(queue.size(), 2u) << "a refused read adds none of its lines";
    EXPECT_EQ(queue.bytes(), 4u);
    // Six bytes on top of four make exactly ten, as the third line: reaching both limits is
    // allowed.
    EXPECT_TRUE(queue.push("012345"));
    EXPECT_EQ(queue.take(), "ab");
    EXPECT_TRUE(queue.push("x"));
    EXPECT_EQ(queue.bytes(), 9u);
    EXPECT_EQ(queue.take(), "cd");
    EXPECT_EQ(queue.take(), "012345");
    EXPECT_EQ(queue.take(), "x");
    EXPECT_EQ(queue.bytes(), 0u);
}

}  // namespace
}  // namespace pq::net
