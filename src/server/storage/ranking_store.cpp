/*
 * Reads player lists with three fixed queries, which share one row reader and so must all select
 * id, name, level and score in that order. Sorting and limiting happen in SQL.
 */
#include "server/storage/ranking_store.hpp"

namespace pq::server {

namespace {

std::vector<RankedPlayer> all_rows(Rows rows) {
    std::vector<RankedPlayer> ranked;
    while (rows.next())
        ranked.push_back({rows.integer(0), rows.text(1), static_cast<int>(rows.integer(2)), rows.integer(3)});
    return ranked;
}

}  // namespace

const Schema& RankingStore::schema() {
    // Both indexes are on tables of other features, so accounts and wallets must exist before this
    // schema is applied.
    static const Schema rankings{
        "rankings",
        {
            "CREATE INDEX accounts_by_level ON accounts (level DESC, id);"
            "CREATE INDEX wallets_by_gold ON wallets (gold DESC, player_id)",
        },
    };
    return rankings;
}

// Each ORDER BY matches its index, ties included, so LIMIT can stop early. The inner join leaves
// players without a wallet out of the gold ranking.
RankingStore::RankingStore(Database& db)
    : select_by_level_(db.prepare(
          "SELECT id, display_name, level, level FROM accounts ORDER BY level DESC, id LIMIT ?1")),
      select_by_gold_(db.prepare(
          "SELECT a.id, a.display_name, a.level, w.gold FROM wallets w JOIN accounts a ON a.id = w.player_id"
          " ORDER BY w.gold DESC, w.player_id LIMIT ?1")),
      select_everyone_(db.prepare("SELECT id, display_name, level, 0 FROM accounts ORDER BY id")) {}

std::vector<RankedPlayer> RankingStore::by_level(int limit) {
    return all_rows(select_by_level_.query({std::int64_t{limit}}));
}

std::vector<RankedPlayer> RankingStore::by_gold(int limit) {
    return all_rows(select_by_gold_.query({std::int64_t{limit}}));
}

std::vector<RankedPlayer> RankingStore::everyone() { return all_rows(select_everyone_.query()); }

}  // namespace pq::server
