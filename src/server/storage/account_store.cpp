/*
 * Reads and writes account rows through statements prepared once in the constructor. Names are
 * kept unique by the SQL itself: a clash makes a statement touch no row, which the methods report
 * as an empty result or false. Each display name written here goes in together with its folded key
 * from `name_key`, and `fill_missing_keys` adds the key to rows that have none.
 */
#include "server/storage/account_store.hpp"

#include "server/name_rules.hpp"

namespace pq::server {

namespace {
// `first` reads these by position, so a change of order here needs the same change there.
constexpr std::string_view account_columns = "id, name, password_hash, display_name, level, created_at";
}

const Schema& AccountStore::schema() {
    // The second step alters the table made by the first, so their order matters. `display_key`
    // may be NULL, and a unique index accepts many NULLs, which lets rows without a key live side
    // by side.
    static const Schema accounts{
        "accounts",
        {
            "CREATE TABLE accounts ("
            " id INTEGER PRIMARY KEY,"
            " name TEXT NOT NULL UNIQUE,"
            " password_hash TEXT NOT NULL,"
            " display_name TEXT NOT NULL,"
            " level INTEGER NOT NULL CHECK (level >= 1),"
            " created_at INTEGER NOT NULL)",
            // No two display names alike once folded (see name_rules.hpp). Rows from before
            // get their key at start (`fill_missing_keys`).
            "ALTER TABLE accounts ADD COLUMN display_key TEXT;"
            "CREATE UNIQUE INDEX accounts_display_key ON accounts (display_key)",
        },
    };
    return accounts;
}

// In the display name update, `id <> ?1` leaves the account's own row out of the search, so it can
// change to a spelling that folds to the key it already has.
AccountStore::AccountStore(Database& db)
    : select_by_id_(db.prepare("SELECT " + std::string(account_columns) + " FROM accounts WHERE id = ?1")),
      select_by_name_(db.prepare("SELECT " + std::string(account_columns) + " FROM accounts WHERE name = ?1")),
      // Taken when either the name or the folded display name is.
      insert_(db.prepare(
          "INSERT INTO accounts (name, password_hash, display_name, display_key, level, created_at)"
          " VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT DO NOTHING RETURNING id")),
      update_display_name_(db.prepare(
          "UPDATE accounts SET display_name = ?2, display_key = ?3"
          " WHERE id = ?1 AND NOT EXISTS (SELECT 1 FROM accounts WHERE display_key = ?3 AND id <> ?1)")),
      update_level_(db.prepare("UPDATE accounts SET level = ?2 WHERE id = ?1")),
      update_password_hash_(db.prepare("UPDATE accounts SET password_hash = ?2 WHERE id = ?1")),
      // Under the write lock no other writer can take the name between the check and the update.
      update_name_(db.prepare(
          "UPDATE accounts SET name = ?2 WHERE id = ?1 AND NOT EXISTS (SELECT 1 FROM accounts WHERE name = ?2)")) {}

// Both lookups are by a unique column, so there is no second row to read.
std::optional<Account> AccountStore::first(Rows rows) {
    if (!rows.next()) return std::nullopt;
    return Account{rows.integer(0), rows.text(1), rows.text(2), rows.text(3), static_cast<int>(rows.integer(4)),
                   rows.integer(5)};
}

std::optional<Account> AccountStore::find(PlayerId id) { return first(select_by_id_.query({id})); }

std::optional<Account> AccountStore::find_by_name(std::string_view name) {
    return first(select_by_name_.query({name}));
}

std::optional<PlayerId> AccountStore::create(std::string_view name, std::string_view password_hash,
                                             std::string_view display_name, int level, std::int64_t created_at) {
    const std::string key = name_key(display_name);
    // On a clash DO NOTHING inserts nothing and RETURNING yields no row. A level below 1 is
    // different: it breaks the CHECK, which ON CONFLICT does not absorb.
    Rows rows = insert_.query({name, password_hash, display_name, std::string_view(key), std::int64_t{level}, created_at});
    if (!rows.next()) return std::nullopt;
    const PlayerId id = rows.integer(0);
    // At most one row comes back; stepping past it lets the INSERT run to its end. The id is read
    // before, while its row is still current.
    while (rows.next()) {
    }
    return id;
}

bool AccountStore::set_display_name(PlayerId id, std::string_view display_name) {
    const std::string key = name_key(display_name);
    // Name and key change in one UPDATE, so they cannot drift apart. An unknown id also gives
    // false.
    return update_display_name_.execute({id, display_name, std::string_view(key)}) == 1;
}

int AccountStore::fill_missing_keys(Database& db) {
    std::vector<std::pair<PlayerId, std::string>> missing;
    {
        // Everything is read, and the query closed by the end of this block, before the updates
        // change the rows it selects. The order by id makes the oldest account come first below.
        Statement select = db.prepare("SELECT id, display_name FROM accounts WHERE display_key IS NULL ORDER BY id");
        Rows rows = select.query();
        while (rows.next()) missing.emplace_back(rows.integer(0), rows.text(1));
    }
    if (missing.empty()) return 0;
    // The oldest of names alike keeps the key; the others keep their name without one,
    // and nobody new can take it since the first holds its key.
    Statement update = db.prepare(
        "UPDATE accounts SET display_key = ?2"
        " WHERE id = ?1 AND display_key IS NULL AND NOT EXISTS (SELECT 1 FROM accounts WHERE display_key = ?2)");
    int filled = 0;
    for (const auto& [id, display_name] : missing) {
        const std::string key = name_key(display_name);
        // If accounts 4 and 9 fold alike, 4 gets the key and adds 1; for 9 the key now exists, so
        // it adds 0 and is tried again on the next call.
        filled += static_cast<int>(update.execute({id, std::string_view(key)}));
    }
    return filled;
}

void AccountStore::set_level(PlayerId id, int level) { update_level_.execute({id, std::int64_t{level}}); }

void AccountStore::set_password_hash(PlayerId id, std::string_view password_hash) {
    update_password_hash_.execute({id, password_hash});
}

bool AccountStore::set_name(PlayerId id, std::string_view name) { return update_name_.execute({id, name}) == 1; }

}  // namespace pq::server
