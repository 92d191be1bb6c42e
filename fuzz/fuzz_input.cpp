/*
 * Cuts a fuzz input into reads, resolves "#N" prefixes against a table, and keeps two records that
 * outlast one input: reply digests and reached names. A SameStart run goes begin, replied for each
 * reply, then end; begin restarts both digests while seen_ carries over. Reach gathers marks until
 * report prints them.
 */
#include "fuzz_input.hpp"

#include <algorithm>
#include <cstdio>

namespace pq::fuzz {

// The pieces are views into `data`, which must outlive them. N separators give N + 1 pieces, so
// empty input still yields one empty piece.
std::vector<std::string_view> reads(std::span<const std::uint8_t> data) {
    const std::string_view all(reinterpret_cast<const char*>(data.data()), data.size());
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = all.find(read_separator); at != std::string_view::npos; at = all.find(read_separator, start)) {
        pieces.push_back(all.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(all.substr(start));
    return pieces;
}

std::optional<std::size_t> table_index(std::string_view line, std::size_t table_size, std::string_view& rest) {
    if (table_size == 0 || !line.starts_with('#')) return std::nullopt;
    std::size_t end = 1;
    std::size_t index = 0;
    while (end < line.size() && end < 5 && line[end] >= '0' && line[end] <= '9') index = index * 10 + (line[end++] - '0');
    if (end == 1) return std::nullopt;
    rest = line.substr(end);
    return index % table_size;
}

bool table_reference(std::string_view line, std::span<const std::string> table, std::string& word,
                     std::string_view& rest) {
    const auto index = table_index(line, table.size(), rest);
    if (!index) return false;
    word = table[*index];
    return true;
}

std::uint64_t SameStart::fold(std::uint64_t digest, std::string_view bytes) {
    // FNV-1a: a mismatch is what matters, not resistance to a crafted collision.
    for (const char c : bytes) digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return digest;
}

void SameStart::begin(std::span<const std::uint8_t> input) {
    input_ = fold(14695981039346656037ull, {reinterpret_cast<const char*>(input.data()), input.size()});
    replies_ = 14695981039346656037ull;
}

// The newline marks where a reply ends, so "ab", "c" and "a", "bc" fold differently.
void SameStart::replied(std::string_view line) { replies_ = fold(fold(replies_, line), "\n"); }

bool SameStart::end() {
    // emplace keeps an existing entry, so the first run's digest stays the reference for later
    // ones.
    const auto [at, first] = seen_.emplace(input_, replies_);
    return first || at->second == replies_;
}

Reach::Reach(std::string what, std::vector<std::string> table)
    : what_(std::move(what)), table_(std::move(table)), seen_(table_.size(), false) {}

void Reach::saw(std::string_view name) {
    // The binary search needs the table in ascending order; a name not in it is ignored.
    const auto found = std::lower_bound(table_.begin(), table_.end(), name);
    if (found != table_.end() && *found == name) seen_[static_cast<std::size_t>(found - table_.begin())] = true;
}

bool Reach::report() const {
    const auto reached = std::count(seen_.begin(), seen_.end(), true);
    std::fprintf(stderr, "reached %zu of %zu %s\n", static_cast<std::size_t>(reached), table_.size(), what_.c_str());
    for (std::size_t i = 0; i < table_.size(); ++i)
        if (!seen_[i]) std::fprintf(stderr, "  not reached: %s\n", table_[i].c_str());
    return static_cast<std::size_t>(reached) == table_.size();
}

}  // namespace pq::fuzz
