#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

struct Account {
    PlayerId id = 0;
    std::string name;           ///< the account name typed at sign-in; unique
    std::string password_hash;  ///< Argon2id, libsodium's text form
    std::string display_name;   ///< shown to other players
    int level = 1;
    std::int64_t created_at = 0;  ///< Unix seconds
};

/// The accounts table.
class AccountStore {
public:
    static const Schema& schema();

    explicit AccountStore(Database& db);

    std::optional<Account> find(PlayerId id);
    std::optional<Account> find_by_name(std::string_view name);

    /// The new account's id, or nothing when the name is taken, or another account's
    /// display name is alike to `display_name` (folded).
    std::optional<PlayerId> create(std::string_view name, std::string_view password_hash,
                                   std::string_view display_name, int level, std::int64_t created_at);

    /// False, changing nothing, when another account's display name is alike (folded).
    bool set_display_name(PlayerId id, std::string_view display_name);
    void set_level(PlayerId id, int level);
    void set_password_hash(PlayerId id, std::string_view password_hash);
    /// False when another account has the name.
    bool set_name(PlayerId id, std::string_view name);

    /// Gives display names stored before names were folded their key; names alike to
    /// one already keyed stay without. The caller owns the transaction. Returns how many.
    static int fill_missing_keys(Database& db);

private:
    static std::optional<Account> first(Rows rows);

    Statement select_by_id_;
    Statement select_by_name_;
    Statement insert_;
    Statement update_display_name_;
    Statement update_level_;
    Statement update_password_hash_;
    Statement update_name_;
};

}  // namespace pq::server
