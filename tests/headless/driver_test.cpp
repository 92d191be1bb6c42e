// The headless driver against a real server on loopback: taps that a player could not
// make are refused, typing and dumps, waiting for replies, frames following ticks, and
// what the driver reports by itself.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ids.hpp"
#include "driver_fixture.hpp"
#include "headless/program.hpp"
#include "ui/visibility.hpp"

namespace pq::headless::testing {
namespace {

using nlohmann::json;
using enum engine::ControlArray;

// Compares whole objects: the order of keys does not matter, but a line with one more field than
// `wanted` is no match.
bool has_line(const std::vector<json>& lines, const json& wanted) {
    for (const json& line : lines)
        if (line == wanted) return true;
    return false;
}

// The order of the steps matters: each refusal depends on the screen and the dialogs open at that
// moment, so the test moves from the home screen to the covered game screen and then to the
// uncovered one.
TEST(Driver, RefusesTapsAPlayerCouldNotMake) {
    LoopbackServer server;
    DriverHarness h(server.port());

    // The home screen has no connection and no rows.
    h.expect_failure("wait-reply login", "wait-reply needs the game screen; the home screen is shown");
    h.expect_failure("tap-row list_button_xzfj 0", "needs the game screen");
    h.expect_failure("tap-name nobody", "the screen has no node named \"nobody\"");
    ASSERT_EQ(h.run("tap-name tongyi"), script_done);
    // Asserted rather than expected, since the lines below use the game screen's scene and
    // controller.
    ASSERT_TRUE(h.client().game());

    // The game screen's own consent dialog lies over the sign-in panel.
    h.expect_failure("tap arry_button 1",
                     "arry_button 1 \"sign_in_button\" is covered by \"card\" of arry_button 50 \"consent_dialog\" "
                     "at its centre");
    // With the dialog gone, the refusals that follow come from the named controls themselves and
    // not from something lying over them.
    ASSERT_EQ(h.run("tap arry_button 49"), script_done);
    EXPECT_FALSE(ui::is_shown(h.client().scene()->at({arry_button, 50})));

    h.expect_failure("tap arry_button 23", "is not shown (opacity 0)");
    h.expect_failure("tap-row list_button_xzfj 3", "is not shown");  // the room pages' panel is closed
    // Rows count from 0, so 20 is the first index past the end of 20 rows. Row 3 above exists and
    // is refused for being hidden, which is a different message.
    h.expect_failure("tap-row list_button_xzfj 20", "list_button_xzfj has 20 rows, not row 20");
    h.expect_failure("tap-row list_button_nope 0", "there is no row list named \"list_button_nope\"");
    // Button index 1 is the second button, hence "fewer than 2".
    h.expect_failure("tap-child arry_button 1 1", "has fewer than 2 buttons");
    h.expect_failure("tap arry_button 9999", "arry_button 9999");
    h.expect_failure("dump arry_text 9999", "arry_text 9999");
    // The last number is the limit in ticks, so a reply that does not come ends the wait after 3
    // ticks instead of hanging the test.
    h.expect_failure("wait-reply nothing 3", "no \"nothing\" reply was handled in 3 ticks");

    // A read-only field (the store's account, in a store region) takes no typing.
    h.client().controller()->input(app::account_field).read_only = true;
    h.expect_failure("type 0 abc", "InputField 0 \"account_field\" is read-only");
}

TEST(Driver, TypingReplacesTheFieldsTextAndDumpsShowWhatTheScreenShows) {
    LoopbackServer server;
    DriverHarness h(server.port(), FirstRun::game_screen);
    // Field 0 is typed into twice before it is dumped, so text that was appended instead of
    // replaced would show up as both names together.
    ASSERT_EQ(h.run("type 0 玩家 abc\n"
                    "type 0 风岚 two\n"
                    "type 1 hunter2\n"
                    "dump InputField 0\n"
                    "dump InputField 1\n"),
              script_done)
        << h.output();
    const std::vector<json> lines = h.lines();
    // Typing prints nothing by itself; the two lines are the two dumps.
    ASSERT_EQ(lines.size(), 2u) << h.output();
    EXPECT_EQ(lines[0]["text"], "风岚 two");
    EXPECT_EQ(lines[0]["readonly"], false);
    // Seven dots for the seven characters of the typed password.
    EXPECT_EQ(lines[1]["text"], "•••••••") << "a password shows as dots";
    EXPECT_EQ(lines[1]["password"], true);
    // Searches the whole output, so the password may not appear in some other line or field
    // either.
    EXPECT_EQ(h.output().find("hunter2"), std::string::npos);

    // Keys in a fixed order, whole numbers as integers, colours as the scene's floats.
    const std::string first = h.output().substr(0, h.output().find('\n'));
    EXPECT_TRUE(first.starts_with(R"({"control":"InputField 0","shown":true,"opacity":1,"texts":[],"images":[)"
                                  R"({"sprite":"input","fill":1,"color":[0.9137255,0.93333334,0.9647059,1]}],)"))
        << first;
}

TEST(Driver, WaitsForRepliesHandledSinceTheLastWait) {
    LoopbackServer server;
    DriverHarness h(server.port(), FirstRun::game_screen);
    // The account is registered first because the server starts without it; the login then has
    // something to match. The waits keep each tap from running ahead of the reply before it.
    ASSERT_EQ(h.run("type 0 waiter\n"
                    "type 1 pw\n"
                    "tap arry_button 0\n"
                    "wait-reply zhuce\n"
                    "tap arry_button 1\n"
                    "wait-reply login\n"
                    "ticks 30\n"          // the level reply comes in these ticks
                    "wait-reply level 1\n"
                    "dump arry_image 0\n"
                    "dump arry_image 1\n"),
              script_done)
        << h.output();
    // The same level reply cannot satisfy a second wait: the one in the script used it up, and no
    // other comes within 2 ticks.
    h.expect_failure("wait-reply level 2", "no \"level\" reply was handled in 2 ticks");

    const std::vector<json> lines = h.lines();
    // The lines are printed with the password and the session pair replaced by "***", while the
    // account name stays readable.
    EXPECT_TRUE(has_line(lines, {{"sent", "zhuce|waiter|***|1.3"}})) << h.output();
    EXPECT_TRUE(has_line(lines, {{"sent", "login|waiter|***|1.3"}}));
    EXPECT_TRUE(has_line(lines, {{"recv", "login|***|***|waiter"}}));
    EXPECT_TRUE(has_line(lines, {{"sent", "get_wupin|***|***"}}));
    EXPECT_TRUE(has_line(lines, {{"recv", "level|1"}}));
    // Finds the first dump of a control. If there is none it returns a null value, whose "shown"
    // equals neither true nor false, so a missing dump fails the expectations below.
    const auto dump_of = [&](std::string_view control) {
        for (const json& line : lines)
            if (line.contains("control") && line["control"] == control) return line;
        return json();
    };
    EXPECT_EQ(dump_of("arry_image 0")["shown"], true);
    EXPECT_EQ(dump_of("arry_image 1")["shown"], false);
}

// Fixed ticks run at 50 a second, so the frame count is the tick count times 1.2, rounded down: 5
// gives 6, 50 gives 60, 51 gives 61 (from 61.2) and 55 gives 66.
TEST(Driver, FramesFollowFixedTicksAtSixtyASecond) {
    LoopbackServer server;
    DriverHarness h(server.port(), FirstRun::game_screen);
    const engine::Clock& clock = h.client().clock();
    const struct {
        std::string_view script;
        std::int64_t fixed, frames;
    } steps[] = {{"ticks 5", 5, 6}, {"ticks 45", 50, 60}, {"ticks 1", 51, 61}, {"ticks 4", 55, 66}};
    // The steps share one client, so the expected counts are running totals and the rows cannot be
    // reordered.
    for (const auto& step : steps) {
        ASSERT_EQ(h.run(step.script), script_done);
        EXPECT_EQ(clock.fixed_count(), step.fixed) << step.script;
        EXPECT_EQ(clock.frame_count(), step.frames) << step.script;
    }
}

TEST(Driver, TogglesSwitchOnlyWhenTheirStateChanges) {
    LoopbackServer server;
    DriverHarness h(server.port(), FirstRun::game_screen);
    h.expect_failure("toggle 0 on", "is not shown");  // the recycle panel is closed

    // Open the panel over the game screen, as signing in and the equipment screen would.
    engine::Scene& scene = *h.client().scene();
    // Hides the panel that lies over the game screen, then shows the one that holds the toggle;
    // the driver refuses the toggle while it is not shown.
    ui::Xianshi_image_dis(scene.at({arry_image, 1}), 0);
    ui::Xianshi_dis(scene.at({arry_button, 78}), 1);
    engine::Toggle& toggle = *scene.at({arry_toggle, 0}).toggle;
    int changes = 0;
    // Counts real changes: the second "on" finds the toggle already on and must not call the
    // listener, so two commands give one change and the later "off" makes it two.
    toggle.add_listener([&](bool) { ++changes; });

    ASSERT_EQ(h.run("toggle 0 on\ntoggle 0 on"), script_done) << h.output();
    EXPECT_TRUE(toggle.is_on());
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(h.run("toggle 0 off"), script_done);
    EXPECT_FALSE(toggle.is_on());
    EXPECT_EQ(changes, 2);
}

TEST(Driver, ReportsTheExceptionOverlayOnceWhenItAppears) {
    LoopbackServer server;
    DriverHarness h(server.port(), FirstRun::game_screen);
    // Put straight into the controller's queue as if the server had sent it; the level is not a
    // number, so handling it raises the overlay during the ticks.
    h.client().controller()->message.push("level|not a number");
    ASSERT_EQ(h.run("ticks 10"), script_done);
    const std::vector<json> lines = h.lines();
    int overlays = 0;
    for (const json& line : lines)
        if (line.contains("overlay")) {
            ++overlays;
            EXPECT_NE(line["overlay"].get<std::string>().find("兄弟出错了"), std::string::npos) << line;
        }
    // The overlay stays up for the rest of the 10 ticks, so reporting it by state instead of by
    // its appearance would print it more than once.
    EXPECT_EQ(overlays, 1) << h.output();
    // The overlay also takes the place of whatever is under it: a tap on the sign-in button is now
    // refused.
    h.expect_failure("tap arry_button 1", "is covered by \"endbutton\"");
}

TEST(Driver, ConsentIsGivenWhetherOrNotItWasGivenBefore) {
    LoopbackServer server;
    // Each pass gets a new harness with fresh preferences, so consent given in the first does not
    // carry over to the second.
    for (const FirstRun first : {FirstRun::home_screen, FirstRun::game_screen}) {
        DriverHarness h(server.port(), first);
        // Twice: the second finds nothing to accept and is no failure either.
        ASSERT_EQ(h.run("consent\nconsent\ntap arry_button 1\n"), script_done) << h.output();
        ASSERT_TRUE(h.client().game());
        EXPECT_FALSE(ui::is_shown(h.client().scene()->at({arry_button, 50})));
    }
}

TEST(Driver, LinksAreReportedAndTheGameQuittingEndsTheScript) {
    LoopbackServer server;
    DriverHarness h(server.port());
    EXPECT_EQ(h.run("tap-name yinsi\n"
                    "tap-name jujue\n"
                    "tap-name tongyi\n"),
              script_done);
    const std::vector<json> lines = h.lines();
    ASSERT_EQ(lines.size(), 2u) << h.output();
    EXPECT_TRUE(lines[0]["link"].get<std::string>().ends_with("/docs/privacy.html")) << lines[0];
    EXPECT_EQ(lines[1], (json{{"quit", "the game quit"}, {"line", 2}}));
    EXPECT_TRUE(h.client().home()) << "nothing ran after the quit";
}

TEST(Driver, AFailureStopsTheScriptAtItsLine) {
    LoopbackServer server;
    {
        DriverHarness h(server.port());
        EXPECT_EQ(h.run("tap-name tongyi\nbogus 1\n"), bad_script);
        EXPECT_TRUE(h.client().home()) << "a script file is read whole before it runs";
        EXPECT_EQ(h.lines().back()["line"], 2);
    }
    DriverHarness h(server.port());
    EXPECT_EQ(h.run("tap-name tongyi\ntap arry_button 1\ntap arry_button 49\n"), command_failed);
    const json last = h.lines().back();
    EXPECT_EQ(last["line"], 2);
    EXPECT_TRUE(last["error"].get<std::string>().starts_with("line 2 (tap arry_button 1): ")) << last;
    EXPECT_TRUE(ui::is_shown(h.client().scene()->at({arry_button, 50}))) << "line 3 did not run";

    // A failed type is quoted without its text, which may be a password.
    DriverHarness typing(server.port());
    // Typing fails on the home screen, and the message has to name the command without giving away
    // its text.
    EXPECT_EQ(typing.run("type 1 hunter2\n"), command_failed);
    EXPECT_TRUE(typing.lines().back()["error"].get<std::string>().starts_with("line 1 (type 1 ***): "))
        << typing.output();
    EXPECT_EQ(typing.output().find("hunter2"), std::string::npos);
}

TEST(Driver, ScreenshotsAreWrittenOrTheFailureSaysWhy) {
    LoopbackServer server;
    DriverHarness h(server.port(), FirstRun::game_screen);
    test::TempFolder folder;
    const std::string picture = (folder.path() / "sign-in.png").string();
    ASSERT_EQ(h.run("screenshot " + picture), script_done) << h.output();
    // The bound is a rough one: it rules out an empty or cut-off file and says nothing about the
    // picture itself.
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
    EXPECT_EQ(h.lines().back(), (json{{"screenshot", picture}, {"size", {540, 960}}}));

    // The folder "missing" is not created beforehand, so the picture cannot be written there and
    // the command has to report it.
    h.expect_failure("screenshot " + (folder.path() / "missing" / "x.png").string(), "cannot take the screenshot");
}

TEST(Driver, FollowsANewGameScreenWithItsObservers) {
    LoopbackServer server;
    DriverHarness h(server.port(), FirstRun::game_screen);
    // Kept only to compare addresses in the message below and not dereferenced after the load. It
    // is not asserted to differ, since a new controller may be given the old one's address.
    const app::denglu* first = h.client().controller();
    h.client().scenes().load("zhuye");  // as a scene switch asked for by the game
    // The load above is only a request; this tick carries it out.
    ASSERT_EQ(h.run("ticks 1"), script_done);
    ASSERT_NE(h.client().controller(), nullptr);
    // Discards what was printed up to now, so that front() below is the first line from the new
    // screen.
    h.new_lines();

    ASSERT_EQ(h.run("type 0 again\ntype 1 pw\ntap arry_button 0\nwait-reply zhuce"), script_done)
        << h.output() << (h.client().controller() == first ? " (the same controller)" : "");
    // Shows that sent requests are still reported after the switch; the wait in the script needs
    // the new screen's replies to be noticed as well.
    EXPECT_EQ(h.new_lines().front(), (json{{"sent", "zhuce|again|***|1.3"}}));
}

}  // namespace
}  // namespace pq::headless::testing
