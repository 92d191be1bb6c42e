/*
 * Keeps two tables: restrictions, with at most one row per player and kind, and an audit that is
 * only added to. A restriction that has ended stays stored until it is replaced or lifted;
 * `in_force` filters it out by time. `restrict` and `lift` write no audit entry themselves, so the
 * caller has to `record` the action as well.
 */
#include "server/storage/admin_store.hpp"

namespace pq::server {

namespace {
// These words must match the CHECK in the schema. Whatever is not a ban becomes "mute", so a new
// kind needs a change in both places.
std::string_view kind_text(RestrictionKind kind) { return kind == RestrictionKind::ban ? "ban" : "mute"; }
}  // namespace

const Schema& AdminStore::schema() {
    // `ends_at` may be NULL, meaning no end. The primary key on player and kind is what the
    // upsert's ON CONFLICT relies on.
    static const Schema admin{
        "admin",
        {
            "CREATE TABLE admin_restrictions ("
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " kind TEXT NOT NULL CHECK (kind IN ('ban', 'mute')),"
            " reason TEXT NOT NULL,"
            " ends_at INTEGER,"
            " set_at INTEGER NOT NULL,"
            " PRIMARY KEY (player_id, kind));"
            "CREATE TABLE admin_audit ("
            " id INTEGER PRIMARY KEY,"
            " at INTEGER NOT NULL,"
            " operator_name TEXT NOT NULL,"
            " action TEXT NOT NULL,"
            " account TEXT NOT NULL,"
            " detail TEXT NOT NULL,"
            " reason TEXT NOT NULL)",
        },
    };
    return admin;
}

// The end is exclusive: with `ends_at` 1000 a restriction holds at 999 and no longer at 1000. The
// audit is ordered by id, so entries recorded within the same second still have an order.
AdminStore::AdminStore(Database& db)
    : select_restriction_(db.prepare(
          "SELECT reason, ends_at FROM admin_restrictions"
          " WHERE player_id = ?1 AND kind = ?2 AND (ends_at IS NULL OR ends_at > ?3)")),
      upsert_restriction_(db.prepare(
          "INSERT INTO admin_restrictions (player_id, kind, reason, ends_at, set_at) VALUES (?1, ?2, ?3, ?4, ?5)"
          " ON CONFLICT (player_id, kind) DO UPDATE SET reason = excluded.reason, ends_at = excluded.ends_at,"
          " set_at = excluded.set_at")),
      delete_restriction_(db.prepare("DELETE FROM admin_restrictions WHERE player_id = ?1 AND kind = ?2")),
      insert_audit_(db.prepare(
          "INSERT INTO admin_audit (at, operator_name, action, account, detail, reason) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")),
      select_audit_(db.prepare(
          "SELECT id, at, operator_name, action, account, detail, reason FROM admin_audit ORDER BY id DESC LIMIT ?1")) {}

std::optional<Restriction> AdminStore::in_force(PlayerId player, RestrictionKind kind, std::int64_t now) {
    Rows rows = select_restriction_.query({player, kind_text(kind), now});
    if (!rows.next()) return std::nullopt;
    Restriction restriction{rows.text(0), std::nullopt};
    // A NULL end leaves `until` empty rather than turning it into a time of 0.
    if (!rows.is_null(1)) restriction.until = rows.integer(1);
    return restriction;
}

void AdminStore::restrict(PlayerId player, RestrictionKind kind, const Restriction& restriction, std::int64_t now) {
    // Stays null when there is no end, so replacing a timed ban with a lasting one also clears the
    // old `ends_at`.
    Statement::Value until = nullptr;
    if (restriction.until) until = *restriction.until;
    upsert_restriction_.execute({player, kind_text(kind), restriction.reason, until, now});
}

bool AdminStore::lift(PlayerId player, RestrictionKind kind) {
    // The key allows one row, so the result is 0 or 1. A row that has ended but is still stored
    // counts too, since the DELETE ignores `ends_at`.
    return delete_restriction_.execute({player, kind_text(kind)}) == 1;
}

void AdminStore::record(const AuditEntry& entry) {
    // `entry.id` is not written; the database numbers the row.
    insert_audit_.execute({entry.at, entry.operator_name, entry.action, entry.account, entry.detail, entry.reason});
}

std::vector<AuditEntry> AdminStore::latest(int limit) {
    std::vector<AuditEntry> entries;
    Rows rows = select_audit_.query({std::int64_t{limit}});
    // The fields are filled by position: the SELECT's columns and the members of `AuditEntry` must
    // keep the same order.
    while (rows.next())
        entries.push_back({rows.integer(0), rows.integer(1), rows.text(2), rows.text(3), rows.text(4), rows.text(5),
                           rows.text(6)});
    return entries;
}

}  // namespace pq::server
