#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

/// A player's treasure chest.
struct ChestState {
    int level = 1;
    int progress = 0;            ///< toward the next chest
    int filled = 0;              ///< chests filled so far, which raise the level
    int since_high = 0;          ///< openings since the last high quality
    std::optional<std::string> pending;  ///< the treasure rolled and not yet decided, as its text
};

/// One decided treasure, for the player's recent record.
struct ChestRecord {
    std::string treasure;  ///< its text
    bool kept = false;
    std::int64_t at = 0;   ///< Unix seconds
};

/// A discarded treasure in the undo bin.
struct BinEntry {
    std::int64_t id = 0;
    std::string treasure;    ///< its text
    std::int64_t gold = 0;   ///< what the discard paid, owed back when it is taken back
    std::int64_t at = 0;     ///< Unix seconds of the discard
};

/// The chest, the treasure worn in each trigram's slot, the record of decisions and the
/// three recycle switches. Treasures are stored as their wire text, which the server
/// writes and reads back with the same code.
class ChestStore {
public:
    static const Schema& schema();

    explicit ChestStore(Database& db);

    ChestState chest(PlayerId player);
    void set_chest(PlayerId player, const ChestState& chest);

    /// The worn treasure's text by trigram 1..8 (entry trigram − 1), empty where none.
    std::array<std::string, 8> worn(PlayerId player);
    void wear(PlayerId player, int trigram, const std::string& treasure);

    void record(PlayerId player, const ChestRecord& record, int keep);
    /// The newest first.
    std::vector<ChestRecord> records(PlayerId player, int limit);

    /// Puts a discarded treasure in the bin, which then keeps only entries from `since`
    /// on and at most `size` of them.
    void add_to_bin(PlayerId player, const BinEntry& entry, std::int64_t since, int size);
    /// The bin's entries discarded at `since` or later, the newest first.
    std::vector<BinEntry> bin(PlayerId player, std::int64_t since);
    /// Takes entry `id` out of the bin, if it is there and not older than `since`.
    std::optional<BinEntry> take_from_bin(PlayerId player, std::int64_t id, std::int64_t since);

    /// White, green, blue.
    std::array<bool, 3> recycle(PlayerId player);
    void set_recycle(PlayerId player, const std::array<bool, 3>& switches);

private:
    Statement select_chest_;
    Statement upsert_chest_;
    Statement select_worn_;
    Statement upsert_worn_;
    Statement insert_record_;
    Statement trim_records_;
    Statement select_records_;
    Statement insert_bin_;
    Statement trim_bin_;
    Statement select_bin_;
    Statement select_bin_entry_;
    Statement delete_bin_entry_;
    Statement select_recycle_;
    Statement upsert_recycle_;
};

}  // namespace pq::server
