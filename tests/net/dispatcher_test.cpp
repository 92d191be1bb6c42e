/*
 * Follows a reply line from its text to its handler. Parts splits the line and converts a piece
 * when asked, the number parsers decide what counts as a number, and Dispatcher picks the handler
 * by the first piece. An error from reading a piece inside a handler comes out of the dispatcher
 * as a HandlerFailure that carries the reply type.
 */
#include "net/dispatcher.hpp"
#include "net/wire.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pq::net {
namespace {

TEST(Parts, KeepsEmptyPiecesAndChecksEveryRead) {
    // The empty third piece still counts, which keeps "x1" at index 3 and "1.5" at index 4.
    const Parts reply("level|30||x1|1.5", '|');
    EXPECT_EQ(reply.size(), 5u);
    EXPECT_EQ(reply.at(0), "level");
    EXPECT_EQ(reply.integer(1), 30);
    EXPECT_EQ(reply.at(2), "");
    EXPECT_FLOAT_EQ(reply.decimal(4), 1.5f);

    // A trailing separator opens one more piece, an empty one.
    EXPECT_EQ(Parts("xinxi|", '|').size(), 2u);

    struct Failure {
        std::function<void()> read;
        const char* message;
    };
    // An index past the end and a piece that is not a number give different messages: piece 2
    // exists but is empty, so it is reported as not an integer. The optional third argument
    // replaces the word "part" in the text. 99999999999 is all digits but too large for a 32-bit
    // int.
    const Failure failures[] = {
        {[&] { (void)reply.at(5); }, "part 5 missing (there are 5)"},
        {[&] { (void)reply.integer(2); }, "part 2 is not an integer: \"\""},
        {[&] { (void)reply.integer(3); }, "part 3 is not an integer: \"x1\""},
        {[&] { (void)reply.integer(4); }, "part 4 is not an integer: \"1.5\""},
        {[&] { (void)Parts("1[2", '[', "field").integer(2); }, "field 2 missing (there are 2)"},
        {[&] { (void)Parts("99999999999", '|').integer(0); }, "part 0 is not an integer: \"99999999999\""},
    };
    for (const auto& failure : failures) {
        try {
            failure.read();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for: " << failure.message;
        } catch (const ReplyError& error) {
            EXPECT_STREQ(error.what(), failure.message);
        }
    }
}

// The whole text must be used up, so spaces on either side are refused. One leading plus is
// allowed, but "+-5" is not, which matters if the plus is stripped before the rest is parsed.
// "inf" and "nan" are refused although common float parsers accept them.
TEST(Numbers, ReadWholeDecimalTextOnly) {
    const struct {
        const char* text;
        bool is_int;
        bool is_float;
    } cases[] = {
        {"42", true, true},   {"-7", true, true},    {"+5", true, true},   {"1.5", false, true},
        {"", false, false},   {"+", false, false},   {"+-5", false, false}, {"--5", false, false},
        {" 5", false, false}, {"5 ", false, false},  {"0x10", false, false}, {"inf", false, false},
        {"nan", false, false}, {"-inf", false, false},
    };
    for (const auto& c : cases) {
        int i = 0;
        float f = 0;
        EXPECT_EQ(parse_int(c.text, i), c.is_int) << '"' << c.text << '"';
        EXPECT_EQ(parse_float(c.text, f), c.is_float) << '"' << c.text << '"';
    }
}

TEST(Dispatcher, RunsTheOneHandlerNamedExactlyByPartZero) {
    Dispatcher dispatcher;
    std::vector<std::string> seen;
    dispatcher.add("xinxi", [&](const Parts& parts) { seen.emplace_back(parts.at(1)); });
    // Shares its beginning with "xinxi", so a lookup by prefix would run the wrong handler.
    dispatcher.add("xinxi2", [&](const Parts&) { seen.emplace_back("xinxi2"); });
    std::vector<std::string> handled;
    dispatcher.set_handled_observer([&](std::string_view type) { handled.emplace_back(type); });

    EXPECT_TRUE(dispatcher.fenxi_get("xinxi|上架成功|extra"));
    // Part 1 exists but is empty, so the handler runs and adds the empty string expected below.
    EXPECT_TRUE(dispatcher.fenxi_get("xinxi|"));
    // An unknown type, including the empty one from "|" and "", returns false and does not throw;
    // neither a handler nor the observer hears of it.
    for (const char* ignored : {"Xinxi|case differs", "xintiao|s|z", "xinx|prefix", "|", ""}) {
        EXPECT_FALSE(dispatcher.fenxi_get(ignored)) << ignored;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"上架成功", ""}));
    EXPECT_EQ(handled, (std::vector<std::string>{"xinxi", "xinxi"}));
}

TEST(Dispatcher, RefusesASecondHandlerAndNamesTheTypeOfAFailingOne) {
    Dispatcher dispatcher;
    dispatcher.add("level", [](const Parts& parts) { (void)parts.integer(1); });
    // The second add throws and does not replace the first handler: the failure checked below
    // still comes from the first one's integer read.
    EXPECT_THROW(dispatcher.add("level", [](const Parts&) {}), std::logic_error);

    bool handled = false;
    dispatcher.set_handled_observer([&](std::string_view) { handled = true; });
    try {
        dispatcher.fenxi_get("level|abc");
        FAIL() << "the failure did not come out";
    } catch (const HandlerFailure& failure) {
        EXPECT_EQ(failure.reply_type(), "level");
        EXPECT_STREQ(failure.what(), "part 1 is not an integer: \"abc\"");
    }
    // The observer is told only about handlers that finished, so a failing one must leave this
    // false.
    EXPECT_FALSE(handled);
}

}  // namespace
}  // namespace pq::net
