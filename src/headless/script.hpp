#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/controls.hpp"

namespace pq::headless {

/// A script line that cannot be read; the message starts with "line N: ".
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& what);
    int line() const { return line_; }

private:
    int line_;
};

// One variant per command; each mirrors its script syntax.

struct Tap {               ///< tap ARRAY INDEX
    engine::Control control;
};
struct TapOutside {        ///< tap-outside ARRAY INDEX
    engine::Control control;
};
struct TapName {           ///< tap-name NAME
    std::string name;
};
struct TapChild {          ///< tap-child ARRAY INDEX K
    engine::Control control;
    int k = 0;
};
struct TapRow {            ///< tap-row LIST K [B]
    std::string list;
    int k = 0;
    int button = 0;        ///< the B-th button inside the row (depth-first, the row's own first)
};
struct TypeText {          ///< type K TEXT (TEXT is the rest of the line, spaces included)
    int field = 0;
    std::string text;
};
struct SetToggle {         ///< toggle K on|off
    int index = 0;
    bool on = false;
};
struct PressKey {          ///< key LETTER|CODE
    int code = 0;          ///< a letter by its lower-case character: r is 114; esc is 27
};
struct Ticks {             ///< ticks N
    int count = 0;
};
struct WaitReply {         ///< wait-reply TYPE [MAX_TICKS]
    std::string type;
    std::optional<int> max_ticks;
};
struct Dump {              ///< dump ARRAY INDEX
    engine::Control control;
};
struct DumpRow {           ///< dump-row LIST K
    std::string list;
    int k = 0;
};
struct TakeScreenshot {    ///< screenshot FILE.png
    std::filesystem::path file;
};
struct GiveConsent {};     ///< consent
struct Quit {};            ///< quit

using Action = std::variant<Tap, TapOutside, TapName, TapChild, TapRow, TypeText, SetToggle, PressKey, Ticks, WaitReply,
                            Dump, DumpRow, TakeScreenshot, GiveConsent, Quit>;

struct Command {
    int line = 0;       ///< 1-based, for messages
    std::string text;   ///< the line as written, for messages
    Action action;
};

/// Reads one script line. Blank lines and lines whose first non-blank character is `#`
/// give nothing; a line ending in "\r" is read without it. Throws ScriptError.
std::optional<Command> parse_line(std::string_view text, int line);

/// Reads every line of a script, so a mistake anywhere is found before anything runs.
std::vector<Command> parse_script(std::istream& in);

/// The commands and their syntax, for the usage text.
std::string_view script_help();

}  // namespace pq::headless
