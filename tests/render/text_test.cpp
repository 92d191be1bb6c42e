/*
 * Follows text from raw bytes to placed lines: malformed UTF-8 is replaced, colour tags become
 * coloured spans, and the layout breaks the spans into lines of positioned pieces. The layout
 * takes its measuring function as an argument, so the tests pass one that makes each code point 1
 * wide and need no font. lines_of chains parser and layout and keeps only the text of each line.
 */
#include <gtest/gtest.h>

#include "render/rich_text.hpp"
#include "render/text_layout.hpp"
#include "render/utf8.hpp"

namespace pq::render {
namespace {

using engine::Color;

// `base` is the colour handed to the parser for text outside a tag. The other two match tags used
// below: red is #FF0909, and grey is #B4B4B4, as B4 is 180.
constexpr Color base{0.2f, 0.2f, 0.2f, 1};
constexpr Color red{1, 9 / 255.0f, 9 / 255.0f, 1};
constexpr Color grey{180 / 255.0f, 180 / 255.0f, 180 / 255.0f, 1};

TEST(RichText, ColourTagsNestAndBadTagsStayHarmless) {
    // An eight-digit colour ends in its alpha: the 80 in #0000FF80 is 128.
    const Color half_blue{0, 0, 1, 128 / 255.0f};
    // Spans are never empty: an empty text or an empty tag pair gives no span. When a stray close
    // tag is dropped, the text on its two sides joins into one span, "ab", instead of two of the
    // same colour.
    const struct {
        const char* text;
        std::vector<RichSpan> spans;
    } cases[] = {
        {"plain", {{"plain", base}}},
        {"", {}},
        // The battle log's shape: a grey line with a red name inside it.
        {"<color=#B4B4B4><color=#FF0909>风岚</color>战斗失败什么都没有获得.</color>",
         {{"风岚", red}, {"战斗失败什么都没有获得.", grey}}},
        {"a<color=#ff0909>b</color>c", {{"a", base}, {"b", red}, {"c", base}}},
        {"<color=#0000FF80>x</color>", {{"x", half_blue}}},
        // Not colour tags: drawn as they are.
        {"<b>粗</b>", {{"<b>粗</b>", base}}},
        {"<color=#12345>x", {{"<color=#12345>x", base}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", base}}},
        {"<color=#FF0909", {{"<color=#FF0909", base}}},
        {"1 < 2", {{"1 < 2", base}}},
        // Unbalanced: a stray close is dropped, an open tag runs to the end.
        {"a</color>b", {{"ab", base}}},
        {"a<color=#FF0909>b", {{"a", base}, {"b", red}}},
        {"<color=#FF0909></color>", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_rich_text(c.text, base), c.spans) << c.text;
    EXPECT_EQ(plain_text("<color=#FF0909>经验:</color>12"), "经验:12");
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    // FF can't occur in UTF-8, and E4 BD begins a three-byte character that the text cuts short.
    // Each of these three bytes turns into its own U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(sanitize_utf8("ok\xFF\xE4\xBD"), "ok\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(sanitize_utf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD") << "overlong '/'";
    EXPECT_EQ(sanitize_utf8("背包"), "背包");
    const std::string s = "a背";
    // The string is 4 bytes long, with 'a' at 0 and the Chinese character at 1 to 3. Stepping back
    // from 4 lands on 1 and stepping forward from 1 lands on 4, so a cursor doesn't stop inside a
    // character.
    EXPECT_EQ(previous_boundary(s, s.size()), 1u);
    EXPECT_EQ(next_boundary(s, 1), s.size());
    EXPECT_EQ(code_point_count(s), 2u);
}

/// Every code point is one unit wide: widths read as character counts.
float count_width(std::string_view text) { return static_cast<float>(code_point_count(text)); }

std::vector<std::string> lines_of(std::string_view text, float width) {
    std::vector<std::string> lines;
    for (const TextLine& line : layout_text(parse_rich_text(text, base), width, count_width).lines) {
        std::string joined;
        for (const TextPiece& p : line.pieces) joined += p.text;
        lines.push_back(joined);
    }
    return lines;
}

TEST(TextLayout, WrapsWordsAtSpacesAndCjkAnywhere) {
    using Lines = std::vector<std::string>;
    // Width 0 turns wrapping off, but a line feed still breaks. The space at a break belongs to
    // neither line, and an empty text still gives one empty line. In the punctuation case four
    // characters would fit on the first line, but the comma would then start the second, so "验"
    // moves down with it.
    const struct {
        const char* text;
        float width;
        Lines lines;
    } cases[] = {
        {"level up now", 8, {"level up", "now"}},
        {"level up now", 0, {"level up now"}},
        {"战斗胜利获得经验", 3, {"战斗胜", "利获得", "经验"}},
        {"获得经验，很好。", 4, {"获得经", "验，很", "好。"}},  // no line starts with closing punctuation
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},         // a word wider than the line is cut
        {"ab abcdefgh", 4, {"ab", "abcd", "efgh"}},
        {"一\n二", 0, {"一", "二"}},
        {"a\n", 0, {"a", ""}},
        {"", 5, {""}},
        {"攻击:+15 Lv:3", 6, {"攻击:+15", "Lv:3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(lines_of(c.text, c.width), c.lines) << c.text << " @" << c.width;
}

TEST(TextLayout, KeepsColoursAcrossLinesAndPlacesPieces) {
    // Eight characters at width 3 give lines of 3, 3 and 2. The red run is cut after its first
    // character: "胜" follows two base characters and so starts at x = 2, and the rest keeps its
    // red on the next line. The block is as wide as its widest line.
    const TextBlock block = layout_text(parse_rich_text("战斗<color=#FF0909>胜利获得</color>经验", base), 3, count_width);
    ASSERT_EQ(block.lines.size(), 3u);
    ASSERT_EQ(block.lines[0].pieces.size(), 2u);
    EXPECT_EQ(block.lines[0].pieces[1].text, "胜");
    EXPECT_EQ(block.lines[0].pieces[1].color, red);
    EXPECT_FLOAT_EQ(block.lines[0].pieces[1].x, 2);
    EXPECT_EQ(block.lines[1].pieces[0].text, "利获得");
    EXPECT_EQ(block.lines[1].pieces[0].color, red);
    EXPECT_EQ(block.lines[2].pieces[0].color, base);
    EXPECT_FLOAT_EQ(block.width, 3);

    // Trailing spaces take no room, so right and centre alignment stay true.
    const TextBlock spaced = layout_text(parse_rich_text("ab   cd", base), 4, count_width);
    // "cd" would end at column 7, past the limit of 4, so it wraps; the first line then measures
    // "ab" without the three spaces.
    EXPECT_FLOAT_EQ(spaced.lines[0].width, 2);
}

}  // namespace
}  // namespace pq::render
