#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pq::server::content {

/// A content file the server cannot play with: missing, not JSON, or an entry with a
/// value of the wrong kind or out of range. The message names the file, the entry and
/// the reason, e.g. `heroes.json: conversion.success_percent: must lie between 0 and 100`.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The bound of a content number that has no natural one (a price, a count, a reward):
/// large enough for any sensible game, small enough that sums of a few never overflow.
inline constexpr std::int64_t huge = 1'000'000'000;

/// A checked view of one JSON value of a content file, which knows where it sits, so
/// every refusal says which entry is at fault. Every key a reader asks for must be
/// there; keys nobody reads are refused by `done()`, so a misspelt key is not silently
/// ignored.
///
///     Entry root = Entry::load(folder / "heroes.json");
///     rules.roster_cap = root.integer("roster_cap", 1, 200);
///     root.done();
class Entry {
public:
    /// Reads and parses a file; throws ContentError naming it.
    static Entry load(const std::filesystem::path& file);
    /// An entry over parsed JSON (tests); `file` names it in messages.
    static Entry of(nlohmann::json value, std::string file);

    Entry child(std::string_view key) const;
    Entry at(std::size_t index) const;
    bool has(std::string_view key) const;

    std::int64_t integer(std::string_view key, std::int64_t min, std::int64_t max) const;
    double number(std::string_view key, double min, double max) const;
    std::string text(std::string_view key) const;
    bool truth(std::string_view key) const;

    /// This value itself, read as the named kinds above.
    std::int64_t as_integer(std::int64_t min, std::int64_t max) const;
    double as_number(double min, double max) const;
    std::string as_text() const;

    /// The elements of an array entry; `min`/`max` bound how many there are.
    std::vector<Entry> list(std::string_view key, std::size_t min, std::size_t max) const;
    std::vector<std::int64_t> integers(std::string_view key, std::size_t count, std::int64_t min,
                                       std::int64_t max) const;

    /// Refuses the keys of this object that were never read.
    void done() const;

    [[noreturn]] void fail(std::string_view why) const;
    const std::string& path() const { return path_; }

private:
    struct Shared;
    Entry(std::shared_ptr<Shared> shared, const nlohmann::json* value, std::string path);
    const nlohmann::json& required(std::string_view key) const;

    std::shared_ptr<Shared> shared_;
    const nlohmann::json* value_;
    std::string path_;
};

/// The `N` integers of an array entry, each within [min, max], as ints.
template <std::size_t N>
std::array<int, N> parse_ints(const Entry& root, std::string_view key, std::int64_t min, std::int64_t max) {
    std::array<int, N> out{};
    const auto values = root.integers(key, N, min, max);
    for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<int>(values[i]);
    return out;
}

}  // namespace pq::server::content
