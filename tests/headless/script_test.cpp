/*
 * Checks how script text becomes commands, one line at a time and as a whole stream. parse_line
 * gets a line and its number, and the tests open the resulting action with std::get, which throws
 * if another kind of command was recognised. parse_script reads a stream and has to give each
 * command the number of the line it stood on. Faults arrive as a ScriptError, so those tests catch
 * it and check both its line and its message.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "headless/script.hpp"

namespace pq::headless {
namespace {

using engine::Control;
using enum engine::ControlArray;

TEST(Script, ReadsEveryCommandAsWritten) {
    const Action tap = parse_line("tap arry_button3 25", 1)->action;
    EXPECT_EQ(std::get<Tap>(tap).control, (Control{arry_button3, 25}));

    // Leading blanks, a tab and runs of blanks between arguments are only separators here, unlike
    // in the text of a type command.
    const Action child = parse_line("  tap-child\tfuqinC_sz 22  3 ", 1)->action;
    EXPECT_EQ(std::get<TapChild>(child).control, (Control{fuqinC_sz, 22}));
    EXPECT_EQ(std::get<TapChild>(child).k, 3);

    EXPECT_EQ(std::get<TapName>(parse_line("tap-name tongyi", 1)->action).name, "tongyi");
    const auto row = std::get<TapRow>(parse_line("tap-row list_button_juese 39", 1)->action);
    EXPECT_EQ(row.list, "list_button_juese");
    EXPECT_EQ(row.k, 39);

    const auto on = std::get<SetToggle>(parse_line("toggle 2 on", 1)->action);
    EXPECT_EQ(on.index, 2);
    EXPECT_TRUE(on.on);
    EXPECT_FALSE(std::get<SetToggle>(parse_line("toggle 0 off", 1)->action).on);

    // A key is a small letter, a decimal code or a name: r becomes its ASCII code 114, and 27 and
    // esc mean the same key.
    EXPECT_EQ(std::get<PressKey>(parse_line("key r", 1)->action).code, 114);
    EXPECT_EQ(std::get<PressKey>(parse_line("key 27", 1)->action).code, 27);
    EXPECT_EQ(std::get<PressKey>(parse_line("key esc", 1)->action).code, 27);
    EXPECT_TRUE(std::holds_alternative<GiveConsent>(parse_line("consent", 1)->action));
    EXPECT_EQ(std::get<Ticks>(parse_line("ticks 0", 1)->action).count, 0);
    const auto wait = std::get<WaitReply>(parse_line("wait-reply login", 1)->action);
    EXPECT_EQ(wait.type, "login");
    // Without a limit max_ticks stays empty, so a caller can tell "none given" from a number.
    EXPECT_FALSE(wait.max_ticks);
    EXPECT_EQ(std::get<WaitReply>(parse_line("wait-reply level 40", 1)->action).max_ticks, 40);

    EXPECT_EQ(std::get<Dump>(parse_line("dump InputField 1", 1)->action).control, (Control{InputField, 1}));
    EXPECT_EQ(std::get<TakeScreenshot>(parse_line("screenshot out/sign-in.png", 1)->action).file, "out/sign-in.png");
}

TEST(Script, TypeTakesTheRestOfTheLineAsTheText) {
    const struct {
        std::string_view line;
        std::string text;
    } cases[] = {
        {"type 0 玩家 abc", "玩家 abc"},
        {"type 1  two leading", " two leading"},   // one blank separates, the rest is typed
        {"type 8 # not a comment", "# not a comment"},
        {"type 0 ends in a blank ", "ends in a blank "},
        {"type 0\r", ""},                           // a CRLF script
        {"type 0", ""},                             // clears the field
    };
    for (const auto& c : cases) {
        const auto command = parse_line(c.line, 1);
        // Tested before use, because an empty result has no action to read.
        ASSERT_TRUE(command) << c.line;
        EXPECT_EQ(std::get<TypeText>(command->action).text, c.text) << c.line;
    }
}

TEST(Script, BadLinesNameTheirLineAndTheFault) {
    // Each fault is a fragment searched for within the message, so a case may give only its end.
    // The eleven-digit INDEX exceeds a 32-bit int and must be refused, not wrapped.
    const struct {
        std::string_view line;
        std::string_view fault;
    } cases[] = {
        {"tapp arry_button 1", "unknown command \"tapp\""},
        {"tap arry_buton 1", "\"arry_buton\" is not a control array"},
        {"tap arry_button", "missing INDEX"},
        {"tap arry_button -1", "INDEX must be a whole number from 0, not \"-1\""},
        {"tap arry_button 1x", "not \"1x\""},
        {"tap arry_button 99999999999", "not \"99999999999\""},
        {"tap arry_button 1 2", "unexpected \"2\""},
        {"tap-row list_button_juese", "missing K"},
        {"toggle 0 maybe", "toggle wants on or off, not \"maybe\""},
        {"ticks", "missing N"},
        {"key R", "CODE must be a whole number from 1"},
        {"key", "missing LETTER or CODE"},
        {"wait-reply", "missing TYPE"},
        {"wait-reply login 0", "MAX_TICKS must be a whole number from 1"},
        {"screenshot shot.jpg", "a screenshot is written as a .png file"},
        {"quit now", "unexpected \"now\""},
    };
    for (const auto& c : cases) {
        try {
            parse_line(c.line, 7);
            // Records the failure and goes on, so the remaining lines are still tried.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line(), 7);
            const std::string what = error.what();
            EXPECT_TRUE(what.starts_with("line 7: ")) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << c.line << " -> " << what;
        }
    }
}

TEST(Script, CommentsAndBlankLinesCountForLineNumbersOnly) {
    std::istringstream script("# sign in\n\n   \ntap-name tongyi\r\n  # agreed\nticks 5\nbogus\n");
    try {
        parse_script(script);
        FAIL() << "the bad last line was accepted";
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.line(), 7);
    }

    std::istringstream good("# sign in\n\ntap-name tongyi\r\nticks 5");
    const std::vector<Command> commands = parse_script(good);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[0].text, "tap-name tongyi");
    EXPECT_EQ(commands[1].line, 4);
}

}  // namespace
}  // namespace pq::headless
