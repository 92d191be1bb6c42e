#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

using SkinId = std::int64_t;

/// One skin of a player.
struct Skin {
    SkinId id = 0;
    std::string name;
    int worn = 0;  ///< 0 not worn, 1 by the character, 2 by the pet
};

/// One attribute entry of a skin: a kind (0 speed, 1 health, 2 attack, 3 magic damage,
/// 4 defence) and its value.
struct SkinEntry {
    std::int64_t id = 0;
    int kind = 0;
    std::int64_t value = 0;
};

/// Skins and their attribute entries; every skin belongs to exactly one player.
class SkinStore {
public:
    static const Schema& schema();

    explicit SkinStore(Database& db);

    /// The player's skins in the order they were made.
    std::vector<Skin> skins(PlayerId player);
    /// The player's skin, or nothing when the id is not theirs.
    std::optional<Skin> find(PlayerId player, SkinId id);
    int count(PlayerId player);
    /// The skin the character (1) or the pet (2) wears.
    std::optional<Skin> worn_by(PlayerId player, int wearer);

    SkinId add(PlayerId player, std::string_view name);
    void rename(SkinId id, std::string_view name);
    void set_worn(SkinId id, int worn);
    /// Deletes the skin and its entries.
    void remove(SkinId id);

    /// A skin's entries, oldest first.
    std::vector<SkinEntry> entries(SkinId skin);
    void add_entry(SkinId skin, int kind, std::int64_t value);
    void remove_entry(std::int64_t entry);
    void clear_entries(SkinId skin);

private:
    Statement select_all_;
    Statement select_one_;
    Statement select_count_;
    Statement select_worn_;
    Statement insert_;
    Statement update_name_;
    Statement update_worn_;
    Statement delete_;
    Statement select_entries_;
    Statement insert_entry_;
    Statement delete_entry_;
    Statement delete_entries_;
};

}  // namespace pq::server
