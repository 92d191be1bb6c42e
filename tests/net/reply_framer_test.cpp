/*
 * Checks how ReplyFramer turns raw reads into complete reply lines, wherever the reads are cut,
 * however long a line grows and whatever bytes it holds. The helper feeds all reads of a case
 * through one framer, so text left over from one read joins the next.
 */
#include "net/reply_framer.hpp"

#include <gtest/gtest.h>

namespace pq::net {
namespace {

std::vector<std::string> frame(const std::vector<std::string>& reads, std::size_t limit = 1 << 20) {
    ReplyFramer framer(limit);
    std::vector<std::string> lines;
    for (const auto& bytes : reads) framer.feed(bytes, lines);
    return lines;
}

TEST(ReplyFramer, AnyReadBoundaryGivesTheSameReplies) {
    // Two-byte and three-byte characters, an empty piece and a reply without terminator.
    const std::string stream = "xinxi|上架成功;;get_pifu|1[皮肤[0|2[é[1;chat|半";
    const std::vector<std::string> expected = {"xinxi|上架成功", "get_pifu|1[皮肤[0|2[é[1"};
    // Cuts run from 0 to the full size, so an empty first or second read is covered as well as
    // cuts inside a character.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        EXPECT_EQ(frame({stream.substr(0, cut), stream.substr(cut)}), expected) << "cut at byte " << cut;
    }
    ReplyFramer framer(1 << 20);
    std::vector<std::string> lines;
    framer.feed(stream, lines);
    // The unfinished reply stays in the framer: five bytes for "chat|" and three for 半.
    EXPECT_EQ(framer.pending_bytes(), std::string("chat|半").size());
}

TEST(ReplyFramer, DropsOverlongLinesWholeAndKeepsTheNext) {
    EXPECT_EQ(frame({"0123456789;ok;"}, 8), std::vector<std::string>{"ok"});
    // The limit of 8 is passed during the second read. The framer must go on discarding up to the
    // terminator, or "abc" would come out as a reply. The next case shows that exactly 8 bytes
    // still fit.
    EXPECT_EQ(frame({"01234", "56789", "abc;ok;"}, 8), std::vector<std::string>{"ok"});
    EXPECT_EQ(frame({"01234567;"}, 8), std::vector<std::string>{"01234567"});

    ReplyFramer framer(8);
    std::vector<std::string> lines;
    // Feeds 1300 bytes without a terminator. The pending text must stay within the limit, and the
    // whole run counts as one dropped line.
    for (int i = 0; i < 100; ++i) framer.feed("never ending ", lines);
    EXPECT_LE(framer.pending_bytes(), 8u);
    framer.feed(";next;", lines);
    EXPECT_EQ(lines, std::vector<std::string>{"next"});
    EXPECT_EQ(framer.dropped_lines(), 1u);
}

TEST(ReplyFramer, HandsOnValidTextOnly) {
    // The byte FF never occurs in UTF-8. It is replaced by U+FFFD, encoded as EF BF BD, and the
    // rest of the line is kept.
    EXPECT_EQ(frame({"xinxi|\xFF" "ok;"}), std::vector<std::string>{"xinxi|\xEF\xBF\xBDok"});
}

}  // namespace
}  // namespace pq::net
