#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

/// What an operator can hold against an account.
enum class RestrictionKind { ban, mute };

/// A ban or a mute in force: its reason and, unless it lasts until lifted, its end.
struct Restriction {
    std::string reason;
    std::optional<std::int64_t> until;  ///< Unix seconds; none: until lifted
};

/// One line of the operators' audit: who did what to whom, when and why.
struct AuditEntry {
    std::int64_t id = 0;
    std::int64_t at = 0;        ///< Unix seconds
    std::string operator_name;  ///< the OS user the operator's tool ran as
    std::string action;         ///< the command word: "ban", "grant", ...
    std::string account;        ///< the account acted on; empty for "announce"
    std::string detail;         ///< what exactly (the amount, the end time, the text)
    std::string reason;
};

/// The operators' tables: bans and mutes, and the audit of every action they took.
class AdminStore {
public:
    static const Schema& schema();

    explicit AdminStore(Database& db);

    /// The restriction of that kind in force at `now`, if any (an ended one is none).
    std::optional<Restriction> in_force(PlayerId player, RestrictionKind kind, std::int64_t now);
    /// Sets or replaces the player's restriction of that kind.
    void restrict(PlayerId player, RestrictionKind kind, const Restriction& restriction, std::int64_t now);
    /// Lifts it; false when there was none.
    bool lift(PlayerId player, RestrictionKind kind);

    void record(const AuditEntry& entry);
    /// The latest `limit` entries, newest first.
    std::vector<AuditEntry> latest(int limit);

private:
    Statement select_restriction_;
    Statement upsert_restriction_;
    Statement delete_restriction_;
    Statement insert_audit_;
    Statement select_audit_;
};

}  // namespace pq::server
