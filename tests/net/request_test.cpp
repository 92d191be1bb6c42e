/*
 * Checks the text of request lines: a command and its fields joined by '|', followed by the two
 * session texts or, for the sign-in and registration requests, by the version. The builders run
 * while a table is initialised, and the loop below it inspects the optional each one returned. One
 * test compares accepted lines in full; the other expects no line for text that holds a separator
 * or, in a name, a control byte.
 */
#include "net/request.hpp"

#include <gtest/gtest.h>

namespace pq::net {
namespace {

const std::string sjs = "s1";
const std::string szzz = "z2";

struct Built {
    const char* what;
    std::optional<std::string> line;
    const char* expected;
};

TEST(Request, LaysOutFieldsSessionAndVersion) {
    // A field brings its '|' even when it has no text, so an empty session after get_wupin still
    // leaves two bars.
    const Built cases[] = {
        {"before sign-in the session fields are empty", Request("get_wupin").with_session("", ""), "get_wupin||"},
        {"an empty field right after the command", Request("kai_baoxiang").empty().with_session(sjs, szzz),
         "kai_baoxiang||s1|z2"},
        {"numbers and truth values", Request("suoding").number(-12).number(0).truth(false).truth(true).with_session(sjs, szzz),
         "suoding|-12|0|False|True|s1|z2"},
        {"typed text goes as typed", Request("chat").text("你好 [1]").with_session(sjs, szzz), "chat|你好 [1]|s1|z2"},
        {"sign-in ends with the version", login_request("abc", "pw"), "login|abc|pw|1.3"},
        {"registration", zhuce_request("abc", "pw"), "zhuce|abc|pw|1.3"},
        {"sign-in again", login2_request({"abc", "pw"}), "login2|abc|pw|1.3"},
        {"sign-in again before any tap", login2_request({}), "login2|||1.3"},
        {"heartbeat", heartbeat_request({sjs, szzz}), "xintiao|s1|z2"},
    };
    for (const auto& c : cases) {
        // Guards the dereference below, which is undefined on an empty optional. A failure here
        // leaves the test, so later rows are not tried.
        ASSERT_TRUE(c.line.has_value()) << c.what;
        EXPECT_EQ(*c.line, c.expected) << c.what;
    }
}

TEST(Request, RefusesTextThatWouldLeaveItsField) {
    // text() takes brackets, as the chat row above shows, while name() refuses them. The NUL row
    // gives its length of 3 because a view made from the bare literal would end after the "a".
    const Built cases[] = {
        {"field separator", Request("chat").text("a|b").with_session(sjs, szzz), nullptr},
        {"terminator", Request("chat").text("a;b").with_session(sjs, szzz), nullptr},
        {"a refused field spoils later good ones", Request("chat").text(";").text("ok").with_session(sjs, szzz), nullptr},
        {"list separator in a name", Request("change_name").name("a]b").with_session(sjs, szzz), nullptr},
        {"record separator in a name", Request("change_name").name("a[b").with_session(sjs, szzz), nullptr},
        {"pair separator in a name", Request("change_name").name("a^b").with_session(sjs, szzz), nullptr},
        {"NUL in a name", Request("change_name").name(std::string_view("a\0b", 3)).with_session(sjs, szzz), nullptr},
        {"escape in a name", Request("change_name").name("a\x1B[31m").with_session(sjs, szzz), nullptr},
        {"delete in a name", Request("change_name").name("a\x7F").with_session(sjs, szzz), nullptr},
        {"registering an account that would break records", zhuce_request("a[b", "pw"), nullptr},
        {"password with a separator", login_request("abc", "p|w"), nullptr},
        {"remembered credentials with a separator", login2_request({"a;b", "pw"}), nullptr},
        {"a session text that would split", Request("get_wupin").with_session("s|1", "z"), nullptr},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.line.has_value()) << c.what;

    // Signing in creates no record, so an account holding a record separator still signs in.
    EXPECT_EQ(login_request("a[b", "pw"), "login|a[b|pw|1.3");
}

}  // namespace
}  // namespace pq::net
