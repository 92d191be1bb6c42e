#pragma once

#include <string>
#include <string_view>
#include <vector>

// The line protocol's grammar, shared by the client and the server.
namespace pq::net {

inline constexpr char terminator = ';';
inline constexpr char field_separator = '|';
inline constexpr char item_separator = ']';     ///< items of a list inside one part
inline constexpr char record_separator = '[';   ///< fields of one record
inline constexpr char pair_separator = '^';     ///< two records side by side

/// The client version sent by login, zhuce and login2, always with a decimal point.
inline constexpr std::string_view client_version = "1.3";

/// Splits on every `separator`; empty parts are kept, so "a|" gives {"a", ""} and "" gives {""}.
std::vector<std::string_view> split(std::string_view text, char separator);

/// The same, as owned strings (for parts that outlive the line).
std::vector<std::string> split_copy(std::string_view text, char separator);

/// True when typed text may become a request field: it holds neither `|` nor `;`.
bool is_field_text(std::string_view typed);

/// True when typed text may also become a field of a record that other players decode
/// (display, account, skin and city names): no `|`, `;`, `[`, `]` or `^` either.
bool is_record_text(std::string_view typed);

/// True when typed text may become a name that other players see (display and account
/// names): record text without control characters (below U+0020, and U+007F) either.
bool is_name_text(std::string_view typed);

/// "True" or "False", as the server parses truth values.
std::string_view render_bool(bool value);

/// Decimal digits with a leading '-' for negatives; never grouped, whatever the locale.
std::string render_int(long long value);

/// Parses a whole 32-bit decimal number (optional sign, digits only, nothing else).
/// Returns false and leaves `out` untouched when the text is not one.
bool parse_int(std::string_view text, int& out);

/// Parses a decimal fraction with '.' as the point, whatever the locale.
bool parse_float(std::string_view text, float& out);

}  // namespace pq::net
