#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "server/content/stats.hpp"
#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

using PieceId = std::int64_t;

/// One piece of equipment and what it rolled. `worn` is 0 in the bag, +slot on the
/// character and -slot on the pet (slot = kind + 1).
struct Piece {
    PieceId id = 0;
    int level = 1;
    bool locked = false;
    int worn = 0;
    int quality = 0;
    int kind = 0;
    bool bound = false;
    int enhancement = 0;
    int rank = 0;
    int mutation = 0;  ///< 0 none, 1..16
    int refined = 0;   ///< the mutation a refine rolled, waiting to replace it; 0 none
    std::vector<int> elements;  ///< element tags 0..4
    StatValues stats;           ///< as rolled, before enhancement and rank
};

/// A piece its owner offers on the market, out of their bag until bought or withdrawn.
struct PieceOffer {
    PlayerId seller = 0;
    Piece piece;
    std::int64_t price = 0;
};

/// The equipment table: every piece belongs to exactly one player. A piece on offer keeps
/// its owner, but none of the bag's queries see it: it is neither worn, sold nor counted
/// until it comes back.
class EquipmentStore {
public:
    static const Schema& schema();

    explicit EquipmentStore(Database& db);

    /// Every piece of the player, in the order they were gained.
    std::vector<Piece> pieces(PlayerId player);
    /// The player's piece, or nothing when the id is not theirs.
    std::optional<Piece> find(PlayerId player, PieceId id);
    /// The pieces the character (`character`: worn > 0) or the pet (worn < 0) wears, in
    /// the order they were gained: what a battle reads, without the rest of the bag.
    std::vector<Piece> worn_by(PlayerId player, bool character);
    /// The piece worn in `worn` (+slot or -slot), if any.
    std::optional<Piece> worn_in(PlayerId player, int worn);
    int count(PlayerId player);

    PieceId add(PlayerId player, const Piece& piece);
    void set_worn(PieceId id, int worn);
    void set_locked(PieceId id, bool locked);
    void set_enhancement(PieceId id, int enhancement);
    void set_rank(PieceId id, int rank);
    void set_mutations(PieceId id, int mutation, int refined, bool bound);
    void remove(PieceId id);

    // --- the market ----------------------------------------------------------------------------
    /// Puts a bag piece on offer at `price` (more than 0).
    void set_offer(PieceId id, std::int64_t price);
    /// The piece on offer with that id, whoever sells it.
    std::optional<PieceOffer> offer(PieceId id);
    /// Offers of one kind with levels in [min_level, max_level], not `except`'s, cheapest
    /// first, at most `limit`.
    std::vector<PieceOffer> offers(int min_level, int max_level, int kind, PlayerId except, int limit);
    /// What `seller` has on offer, oldest first.
    std::vector<PieceOffer> offers_of(PlayerId seller);
    /// Ends the offer and puts the piece into `to`'s bag (the buyer's, or back the seller's).
    void hand_over(PieceId id, PlayerId to);
    /// Any piece by id, on offer or not (a piece shared in the chat).
    std::optional<Piece> any(PieceId id);

private:
    Statement select_all_;
    Statement select_one_;
    Statement select_worn_;
    Statement select_worn_by_;
    Statement select_count_;
    Statement insert_;
    Statement update_worn_;
    Statement update_locked_;
    Statement update_enhancement_;
    Statement update_rank_;
    Statement update_mutations_;
    Statement delete_;
    Statement update_offer_;
    Statement select_offer_;
    Statement select_offers_;
    Statement select_offers_of_;
    Statement hand_over_;
    Statement select_any_;
};

}  // namespace pq::server
