#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// How both fuzzers read their input, so that every command and reply is reached without
// the fuzzer knowing one of their words (see fuzz/README.md).
namespace pq::fuzz {

/// Separates the reads of the input: each piece is one read of the peer's bytes.
inline constexpr char read_separator = '\x1E';

/// The input cut at every read separator (pieces may be empty).
std::vector<std::string_view> reads(std::span<const std::uint8_t> data);

/// For a line starting "#N" (N decimal), N modulo `table_size`; `rest` is what followed
/// the number. Nothing for any other line, or an empty table.
std::optional<std::size_t> table_index(std::string_view line, std::size_t table_size, std::string_view& rest);

/// A line starting "#N" (N decimal) with the table's entry N (modulo its size) in place
/// of "#N"; `rest` is what followed the number. False for any other line.
bool table_reference(std::string_view line, std::span<const std::string> table, std::string& word,
                     std::string_view& rest);

/// Checks that an input gives the same replies every time it runs, whatever ran before
/// it: a harness that puts its state back between inputs must leave nothing behind.
/// Replies are folded into a digest per run; a second run of the same bytes must match.
class SameStart {
public:
    void begin(std::span<const std::uint8_t> input);
    void replied(std::string_view line);
    /// False when this input ran before and replied differently.
    bool end();

private:
    static std::uint64_t fold(std::uint64_t digest, std::string_view bytes);

    std::uint64_t input_ = 0;
    std::uint64_t replies_ = 0;
    std::unordered_map<std::uint64_t, std::uint64_t> seen_;  ///< input digest to reply digest
};

/// Names seen at least once out of a table, told when the fuzzer exits if PQ_FUZZ_REACH
/// is set, so a run can show that every entry of the table was reached.
class Reach {
public:
    Reach(std::string what, std::vector<std::string> table);
    void saw(std::string_view name);
    /// Entry `index` of the table (in the order of the names) was seen.
    void saw(std::size_t index) { seen_.at(index) = true; }
    /// Prints "reached K of N what" and the ones missing; false when any is missing.
    bool report() const;

private:
    std::string what_;
    std::vector<std::string> table_;
    std::vector<bool> seen_;
};

}  // namespace pq::fuzz
