#include "render/frame_diff.hpp"

#include <cstddef>
#include <optional>
#include <unordered_map>

namespace pq::render {

namespace {

struct SourceKey {
    const void* source;
    std::uint8_t part;
    friend bool operator==(const SourceKey&, const SourceKey&) = default;
};

struct SourceHash {
    std::size_t operator()(const SourceKey& k) const {
        return std::hash<const void*>()(k.source) ^ (static_cast<std::size_t>(k.part) * 0x9E3779B97F4A7C15ull);
    }
};

SourceKey key_of(const DrawItem& item) { return {item.source, item.part}; }

/// Where each source's item sits in list[from, to).
std::unordered_map<SourceKey, std::size_t, SourceHash> index_by_source(const DrawList& list, std::size_t from,
                                                                       std::size_t to) {
    std::unordered_map<SourceKey, std::size_t, SourceHash> index;
    index.reserve(to - from);
    for (std::size_t i = from; i < to; ++i) index[key_of(list[i])] = i;
    return index;
}

}  // namespace

void add_changes(const DrawList& before, const DrawList& after, Damage& damage) {
    // The same frame again, and a frame that changed in one place, are the common cases:
    // trim what is the same at both ends before pairing the rest.
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && draws_same(before[head], after[head])) ++head;
    std::size_t tail_before = before.size();
    std::size_t tail_after = after.size();
    while (tail_before > head && tail_after > head && draws_same(before[tail_before - 1], after[tail_after - 1])) {
        --tail_before;
        --tail_after;
    }
    if (head == tail_before && head == tail_after) return;

    const auto in_before = index_by_source(before, head, tail_before);
    const auto in_after = index_by_source(after, head, tail_after);
    // Where the item for the same source sits at or after `from`; nothing when none does.
    auto position = [](const auto& index, const DrawItem& item, std::size_t from) -> std::optional<std::size_t> {
        const auto it = index.find(key_of(item));
        if (it == index.end() || it->second < from) return std::nullopt;
        return it->second;
    };

    std::size_t i = head;
    std::size_t j = head;
    while (i < tail_before && j < tail_after) {
        const DrawItem& old_item = before[i];
        const DrawItem& new_item = after[j];
        if (key_of(old_item) == key_of(new_item) || draws_same(old_item, new_item)) {
            if (!draws_same(old_item, new_item)) {
                damage.add(old_item.bounds());
                damage.add(new_item.bounds());
            }
            ++i;
            ++j;
            continue;
        }
        const auto new_was_at = position(in_before, new_item, i);
        const auto old_goes_to = position(in_after, old_item, j);
        // Skip the side whose partner is nearer; an item with no partner is new or gone.
        const bool skip_old =
            new_was_at && (!old_goes_to || *new_was_at - i <= *old_goes_to - j);
        if (skip_old) {
            damage.add(old_item.bounds());
            ++i;
        } else {
            damage.add(new_item.bounds());
            ++j;
        }
    }
    for (; i < tail_before; ++i) damage.add(before[i].bounds());
    for (; j < tail_after; ++j) damage.add(after[j].bounds());
}

}  // namespace pq::render
