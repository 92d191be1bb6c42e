/*
 * Checks that wire lines lose their passwords and session pair before they are logged, with each
 * hidden part replaced by *** and the number of parts unchanged.
 */
#include <gtest/gtest.h>

#include "headless/wire_log.hpp"

namespace pq::headless {
namespace {

TEST(WireLog, HidesPasswordsAndTheSessionPairButKeepsEachLinesShape) {
    const std::string sjs = "a1b2c3", szzz = "d4e5f6";
    const net::SessionRef session(sjs, szzz);
    const std::string none;
    const net::SessionRef signed_out(none, none);

    // The signed_in column picks which pair is held while the line is redacted. The login reply is
    // masked even with no pair held, because it is the line that delivers the pair. In the "xinxi"
    // row the part merely begins with a held value, and a part has to match as a whole to be
    // hidden.
    const struct {
        std::string_view line;
        bool sent;
        bool signed_in;
        std::string_view shown;
    } cases[] = {
        {"login|玩家|hunter2|1.3", true, false, "login|玩家|***|1.3"},
        {"zhuce|玩家|hunter2|1.3", true, false, "zhuce|玩家|***|1.3"},
        {"login2|玩家|hunter2|1.3", true, true, "login2|玩家|***|1.3"},
        {"change_mima|new-secret|a1b2c3|d4e5f6", true, true, "change_mima|***|***|***"},
        {"change_name|风岚|a1b2c3|d4e5f6", true, true, "change_name|风岚|***|***"},
        {"get_wupin||", true, false, "get_wupin||"},           // unsigned: nothing to hide
        {"login", true, false, "login"},                       // too short to hold a password
        {"login|a1b2c3|d4e5f6|风岚", false, false, "login|***|***|风岚"},  // before the pair is kept
        {"xinxi|a1b2c3 is not the pair", false, true, "xinxi|a1b2c3 is not the pair"},
        {"level|30", false, true, "level|30"},
    };
    for (const auto& c : cases) {
        const net::SessionRef& held = c.signed_in ? session : signed_out;
        EXPECT_EQ(c.sent ? redact_sent(c.line, held) : redact_received(c.line, held), c.shown) << c.line;
    }
}

}  // namespace
}  // namespace pq::headless
