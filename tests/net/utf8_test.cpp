#include "net/utf8.hpp"

#include <gtest/gtest.h>

namespace pq::net {
namespace {

TEST(Utf8, AcceptsWellFormedTextOnly) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"plain ascii", true},
        {"账号重复啦", true},
        {"\xF0\x9F\x98\x80", true},      // U+1F600
        {"\xC0\xAF", false},              // overlong '/'
        {"\xE0\x80\xAF", false},          // overlong, three bytes
        {"\xED\xA0\x80", false},          // surrogate
        {"\xF4\x90\x80\x80", false},      // past U+10FFFF
        {"\xE7\x8E", false},              // cut short
        {"\x80", false},                  // stray continuation
        {"\xF8\x88\x80\x80\x80", false},  // five-byte form
        // ASCII is skipped eight bytes at a time: what follows a long run is still read.
        {"sixteen ascii ch\xE7\x8E\xA9 and more", true},
        {"sixteen ascii ch\x80", false},
        {"seven b\xE7\x8E\xA9", true},           // a character across the first eight
        {"seven b\xE7\x8E", false},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(is_valid_utf8(text), valid) << ::testing::PrintToString(text);
    }
    EXPECT_EQ(utf8_length("a玩家b"), 4u);
}

TEST(Utf8, IllFormedSequencesBecomeReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    // A cut but so far valid prefix such as E4 B8 becomes one U+FFFD, while in overlong, surrogate
    // and too-large forms each byte gets its own. The literal before "A" is split because a hex
    // escape would otherwise take the A as another digit.
    const Case cases[] = {
        {"valid text is kept", "上架成功 ok", "上架成功 ok"},
        {"four-byte character", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"cut character then ASCII", "\xE4\xB8" "A", fffd + "A"},
        {"cut character at the end", "ok\xE4\xB8", "ok" + fffd},
        {"stray continuation byte", "a\x80z", "a" + fffd + "z"},
        {"overlong slash", "\xC0\xAF", fffd + fffd},
        {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"past U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_valid_utf8(c.bytes), c.text) << c.what;
        EXPECT_TRUE(is_valid_utf8(to_valid_utf8(c.bytes))) << c.what;
    }
}

}  // namespace
}  // namespace pq::net
