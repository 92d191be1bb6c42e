/*
 * Tests both directions of the line protocol: a codec that cuts incoming reads at ';' into events,
 * and a reply builder that joins fields with '|' and closes them with ';'. Each codec case feeds a
 * fresh codec read by read, so what it carries from one read to the next is under test too. The
 * reply test covers framing, refused separators and the length limit.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "server/line_codec.hpp"
#include "server/reply.hpp"

namespace pq::server {
namespace {

using Kind = LineCodec::Kind;

}  // namespace

// GoogleTest finds this by argument-dependent lookup in LineCodec's own namespace, so it has to
// stand outside the unnamed one.
void PrintTo(const LineCodec::Event& event, std::ostream* out) {
    // Indexed by the numeric value of Kind, so the order has to follow the enumerators.
    static const char* const names[] = {"line", "oversize", "invalid_utf8"};
    *out << names[static_cast<int>(event.kind)] << " \"" << event.text << '"';
}

namespace {

using Events = std::deque<LineCodec::Event>;

struct CodecCase {
    const char* name;
    std::vector<std::string> reads;
    Events expected;
};

TEST(LineCodec, CutsReadsIntoLines) {
    const std::vector<CodecCase> cases = {
        {"two lines in one read", {"a|1;b|2;"}, {{Kind::line, "a|1"}, {Kind::line, "b|2"}}},
        {"adjacent terminators give nothing", {";;a;;"}, {{Kind::line, "a"}}},
        {"a line split over reads", {"lo", "g|", "x;"}, {{Kind::line, "log|x"}}},
        {"an unfinished tail waits", {"a;b"}, {{Kind::line, "a"}}},
        {"a character split over reads", {"\xE7\x8E", "\xA9;"}, {{Kind::line, "\xE7\x8E\xA9"}}},
        {"invalid UTF-8 is reported, the next line is fine", {"\xFF;ok;"}, {{Kind::invalid_utf8, ""}, {Kind::line, "ok"}}},
        {"exactly at the limit", {std::string(8, 'x') + ";"}, {{Kind::line, std::string(8, 'x')}}},
        {"one past the limit", {std::string(9, 'x') + ";ok;"}, {{Kind::oversize, ""}, {Kind::line, "ok"}}},
        {"an oversize line reported once over many reads",
         {std::string(6, 'x'), std::string(6, 'x'), std::string(6, 'x'), "x;ok;"},
         {{Kind::oversize, ""}, {Kind::line, "ok"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineCodec codec(8);
        Events got;
        for (const auto& read : c.reads) {
            codec.feed(read, got);
            // Holds while an oversize line is being skipped too: reads of 6 + 6 + 6 bytes without
            // a terminator must not pile up to 18.
            EXPECT_LE(codec.held_bytes(), 8u);
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST(Reply, FramesLinesAndRefusesWhatWouldBreakThem) {
    EXPECT_EQ(Reply("get_ggt").field(9).field(-1).framed(100), "get_ggt|9|-1;");
    EXPECT_EQ(Reply("zhuce").framed(100), "zhuce;");
    EXPECT_EQ(Reply("login").field("").field("x").framed(100), "login||x;");

    EXPECT_THROW(Reply("xinxi").field("a;b"), ReplyError);
    EXPECT_THROW(Reply("xinxi").field("a|b"), ReplyError);
    EXPECT_THROW(Reply("a;"), ReplyError);

    // The terminator counts: 9 bytes of line and ';' fit in 10, not in 9.
    const Reply reply = Reply("xinxi").field("abc");
    EXPECT_EQ(reply.framed(10), "xinxi|abc;");
    EXPECT_THROW(reply.framed(9), ReplyError);
}

}  // namespace
}  // namespace pq::server
