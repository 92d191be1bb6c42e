#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How both fuzzers read their input, so that every command and reply is reached without
// the fuzzer knowing one of their words (see fuzz/README.md).
namespace pq::fuzz {

/// Separates the reads of the input: each piece is one read of the peer's bytes.
inline constexpr char read_separator = '\x1E';

/// The input cut at every read separator (pieces may be empty).
std::vector<std::string_view> reads(std::span<const std::uint8_t> data);

/// A line starting "#N" (N decimal) with the table's entry N (modulo its size) in place
/// of "#N"; `rest` is what followed the number. False for any other line.
bool table_reference(std::string_view line, std::span<const std::string> table, std::string& word,
                     std::string_view& rest);

/// Every `token` in `text` replaced by `by`.
std::string replace_all(std::string text, std::string_view token, std::string_view by);

/// Names seen at least once out of a table, told when the fuzzer exits if PQ_FUZZ_REACH
/// is set, so a run can show that every entry of the table was reached.
class Reach {
public:
    Reach(std::string what, std::vector<std::string> table);
    void saw(std::string_view name);
    /// Prints "reached K of N what" and the ones missing; false when any is missing.
    bool report() const;

private:
    std::string what_;
    std::vector<std::string> table_;
    std::vector<bool> seen_;
};

}  // namespace pq::fuzz
