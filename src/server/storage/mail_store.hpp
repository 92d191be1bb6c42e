#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/ids.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

using MailId = std::int64_t;

/// What a mail carries to its player: nothing (a notice), gold, or items of one kind.
struct MailGoods {
    std::int64_t gold = 0;
    int item_kind = -1;  ///< -1: none
    std::int64_t item_count = 0;
    bool items_bound = false;

    bool empty() const { return gold == 0 && (item_kind < 0 || item_count == 0); }
};

struct Mail {
    MailId id = 0;
    std::string title;
    MailGoods goods;
    std::int64_t sent_at = 0;
};

/// The mailboxes: mail waits here until its player claims it, and claiming removes it,
/// so each mail is claimed once.
class MailStore {
public:
    static const Schema& schema();

    explicit MailStore(Database& db);

    MailId add(PlayerId player, std::string_view title, const MailGoods& goods, std::int64_t sent_at);
    /// The player's mail, oldest first, at most `limit`.
    std::vector<Mail> mailbox(PlayerId player, int limit);
    int count(PlayerId player);
    /// Takes the player's mail with that id out of the mailbox; nothing when there is no
    /// such mail of theirs (claimed already, another player's).
    std::optional<Mail> take(PlayerId player, MailId id);
    /// Removes the player's oldest mails that carry nothing while they hold more than `keep`.
    void drop_oldest_notices(PlayerId player, int keep);

private:
    Statement insert_;
    Statement select_box_;
    Statement select_count_;
    Statement select_one_;
    Statement delete_one_;
    Statement delete_notices_;
};

}  // namespace pq::server
