/*
 * Turns the text of a driver script into a list of typed commands, without running them. Lines are
 * read one by one: the first word picks the command, and a cursor over the rest of the line hands
 * out its arguments in order. A command's branch has to consume its arguments left to right and
 * then check that nothing is left over. Mistakes leave as a ScriptError carrying the line number,
 * so one bad line stops the whole read and no partial list is returned.
 */
#include "headless/script.hpp"

#include <charconv>

namespace pq::headless {

namespace {

constexpr std::string_view blanks = " \t";
constexpr int escape_code = 27;  ///< the key code of Esc, as the window reports it

/// Splits off the next word, skipping the blanks before it; empty at the end of the line.
std::string_view next_word(std::string_view& rest) {
    // The blanks are dropped from `rest` itself, so the caller's view moves on with each call. The
    // word returned is a view into the same text and stays valid only as long as that text does.
    const auto start = rest.find_first_not_of(blanks);
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    // For the last word find_first_of gives npos, which min cuts down to the length left.
    const auto end = std::min(rest.find_first_of(blanks), rest.size());
    const std::string_view word = rest.substr(0, end);
    // The blank after the word stays in `rest`; rest_of_line depends on finding it there.
    rest.remove_prefix(end);
    return word;
}

/// Reads a line's words in order, failing with the line number and what was expected.
class Words {
public:
    Words(std::string_view rest, int line) : rest_(rest), line_(line) {}

    std::string_view word(std::string_view what) {
        const std::string_view w = next_word(rest_);
        // next_word gives an empty view only when the line has run out, so empty means a missing
        // argument.
        if (w.empty()) fail("missing " + std::string(what));
        return w;
    }

    std::optional<std::string_view> optional_word() {
        const std::string_view w = next_word(rest_);
        return w.empty() ? std::nullopt : std::optional(w);
    }

    /// A whole number from `least` up to the largest int.
    int number(std::string_view what, int least = 0) { return to_number(word(what), what, least); }

    // Also called directly for words already taken, such as optional ones. `what` only names the
    // value in the message.
    int to_number(std::string_view text, std::string_view what, int least) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // All three tests are needed: from_chars reports overflow or a lack of digits through
        // `error`, but accepts "12x" as 12 and stops at the x, which only the `end` test catches.
        // A minus sign parses, so "-1" is turned away by `least`.
        if (error != std::errc() || end != text.data() + text.size() || value < least)
            fail(std::string(what) + " must be a whole number from " + std::to_string(least) + ", not \"" +
                 std::string(text) + "\"");
        return value;
    }

    engine::Control control() {
        const std::string_view name = word("ARRAY");
        const auto array = engine::control_array_from_string(name);
        if (!array) fail("\"" + std::string(name) + "\" is not a control array");
        // Braces evaluate left to right, so INDEX is read after ARRAY. The index is checked for
        // being 0 or more, not against the size of the array.
        return {*array, number("INDEX")};
    }

    /// Everything after the one blank that follows the last word read.
    std::string rest_of_line() {
        std::string_view rest = rest_;
        // Just one blank goes, so further ones belong to the text: "type 2  hi" with two blanks
        // gives " hi". With nothing after the number the text is empty, which is accepted.
        if (!rest.empty()) rest.remove_prefix(1);
        rest_ = {};
        return std::string(rest);
    }

    // Called once a command has its arguments, so that a surplus word is reported instead of
    // silently ignored.
    void end() {
        if (const auto extra = optional_word()) fail("unexpected \"" + std::string(*extra) + "\"");
    }

    // Being noreturn lets callers use a value right after the check that guards it, and lets
    // parse_action end without a return.
    [[noreturn]] void fail(const std::string& what) const { throw ScriptError(line_, what); }

private:
    std::string_view rest_;
    int line_;
};

// `name` is already split off, so `words` starts at the first argument. Names and texts are copied
// into the action, which therefore outlives the line it was read from.
Action parse_action(std::string_view name, Words& words) {
    if (name == "tap") {
        Tap tap{words.control()};
        words.end();
        return tap;
    }
    if (name == "tap-outside") {
        TapOutside tap{words.control()};
        words.end();
        return tap;
    }
    if (name == "tap-name") {
        TapName tap{std::string(words.word("NAME"))};
        words.end();
        return tap;
    }
    if (name == "tap-child") {
        TapChild tap{words.control(), 0};
        tap.k = words.number("K");
        words.end();
        return tap;
    }
    if (name == "tap-row") {
        TapRow tap{std::string(words.word("LIST")), 0};
        tap.k = words.number("K");
        // Without a third word `button` keeps its default of 0.
        if (const auto button = words.optional_word()) tap.button = words.to_number(*button, "B", 0);
        words.end();
        return tap;
    }
    if (name == "dump-row") {
        DumpRow dump{std::string(words.word("LIST")), 0};
        dump.k = words.number("K");
        words.end();
        return dump;
    }
    if (name == "type") {
        TypeText type{words.number("K"), {}};
        // There is no end() here, because everything left on the line is the text, trailing blanks
        // included.
        type.text = words.rest_of_line();
        return type;
    }
    if (name == "toggle") {
        SetToggle toggle{words.number("K"), false};
        const std::string_view state = words.word("on or off");
        // Checked before the comparison below, which would otherwise read any misspelling as off.
        if (state != "on" && state != "off") words.fail("toggle wants on or off, not \"" + std::string(state) + "\"");
        toggle.on = state == "on";
        words.end();
        return toggle;
    }
    if (name == "key") {
        const std::string_view key = words.word("LETTER or CODE");
        PressKey press{};
        // A single lower-case letter becomes its character code, so "r" gives 114. A single digit
        // is no letter and goes on to to_number: "5" is key code 5. An upper-case "R" is rejected
        // there as no number.
        if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') press.code = key[0];
        else if (key == "esc") press.code = escape_code;
        else press.code = words.to_number(key, "CODE", 1);
        words.end();
        return press;
    }
    if (name == "ticks") {
        Ticks ticks{words.number("N")};
        words.end();
        return ticks;
    }
    if (name == "wait-reply") {
        WaitReply wait{std::string(words.word("TYPE")), std::nullopt};
        // When MAX is left out the limit stays nullopt, which is distinct from any number; a given
        // one has to be at least 1.
        if (const auto max = words.optional_word()) wait.max_ticks = words.to_number(*max, "MAX_TICKS", 1);
        words.end();
        return wait;
    }
    if (name == "dump") {
        Dump dump{words.control()};
        words.end();
        return dump;
    }
    if (name == "screenshot") {
        const std::string_view file = words.word("FILE.png");
        // The test is case-sensitive, so "a.PNG" is refused. A file name cannot contain a blank,
        // since it is read as one word.
        if (!file.ends_with(".png")) words.fail("a screenshot is written as a .png file, not \"" + std::string(file) + "\"");
        words.end();
        return TakeScreenshot{std::filesystem::path(file)};
    }
    if (name == "consent") {
        words.end();
        return GiveConsent{};
    }
    if (name == "quit") {
        words.end();
        return Quit{};
    }
    words.fail("unknown command \"" + std::string(name) + "\"");
}

}  // namespace

ScriptError::ScriptError(int line, const std::string& what)
    : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}

std::optional<Command> parse_line(std::string_view text, int line) {
    // getline removes only the "\n", so a script with Windows line ends would otherwise carry a
    // "\r" into its last word.
    if (text.ends_with('\r')) text.remove_suffix(1);
    std::string_view rest = text;
    const std::string_view name = next_word(rest);
    // `#` counts only at the start of the first word. After a command it is an ordinary word, so
    // "quit # done" fails on the unexpected "#".
    if (name.empty() || name.starts_with('#')) return std::nullopt;
    Words words(rest, line);
    return Command{line, std::string(text), parse_action(name, words)};
}

std::vector<Command> parse_script(std::istream& in) {
    std::vector<Command> commands;
    std::string text;
    // The counter also advances on blank and comment lines, so the numbers match those of a text
    // editor.
    for (int line = 1; std::getline(in, text); ++line)
        if (auto command = parse_line(text, line)) commands.push_back(std::move(*command));
    return commands;
}

std::string_view script_help() {
    return "script commands, one a line (# starts a comment line):\n"
           "  tap ARRAY INDEX          a player's tap at the centre of that control\n"
           "  tap-outside ARRAY INDEX  taps that panel beside its content (a panel that closes so)\n"
           "  tap-name NAME            the same for the first node of that name\n"
           "  tap-child ARRAY INDEX K  the K-th button inside that control (depth-first)\n"
           "  tap-row LIST K [B]       row K of a generated list, e.g. list_button_juese; B: its B-th button\n"
           "  type K TEXT              taps InputField K and types TEXT (the rest of the line) over its text\n"
           "  toggle K on|off          taps arry_toggle K when it is not already in that state\n"
           "  key LETTER|CODE|esc      presses a key for the next frame (key r, or its code: key 114)\n"
           "  ticks N                  N fixed ticks; frames follow at 60 a second\n"
           "  wait-reply TYPE [MAX]    ticks until a reply of TYPE has been handled; fails after MAX ticks\n"
           "  dump ARRAY INDEX         prints the control's state as JSON\n"
           "  dump-row LIST K          the same for row K of a generated list\n"
           "  screenshot FILE.png      draws the screen off-screen into FILE.png\n"
           "  consent                  accepts whichever consent question is shown (none after the first run)\n"
           "  quit                     ends the script\n";
}

}  // namespace pq::headless
