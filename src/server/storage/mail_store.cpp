/*
 * Stores mail as rows that live from add until take or drop_oldest_notices deletes them. The
 * constructor prepares its statements against the table that schema() describes, so that table
 * must exist first. The reads that return mail share one column list and one row reader, and each
 * query is tied to a player, so a mail's id alone does not reach another player's mail.
 */
#include "server/storage/mail_store.hpp"

namespace pq::server {

namespace {

// read_mail takes these columns by position, so the order here and the indexes there must change
// together.
constexpr std::string_view mail_columns = "id, title, gold, item_kind, item_count, items_bound, sent_at";

Mail read_mail(const Rows& rows) {
    return {rows.integer(0),
            rows.text(1),
            {rows.integer(2), static_cast<int>(rows.integer(3)), rows.integer(4), rows.integer(5) != 0},
            rows.integer(6)};
}

}  // namespace

const Schema& MailStore::schema() {
    static const Schema mail{
        "mail",
        {
            "CREATE TABLE mail ("
            " id INTEGER PRIMARY KEY,"
            " player_id INTEGER NOT NULL REFERENCES accounts (id),"
            " title TEXT NOT NULL,"
            " gold INTEGER NOT NULL DEFAULT 0 CHECK (gold >= 0),"
            " item_kind INTEGER NOT NULL DEFAULT -1,"
            " item_count INTEGER NOT NULL DEFAULT 0 CHECK (item_count >= 0),"
            " items_bound INTEGER NOT NULL DEFAULT 0 CHECK (items_bound IN (0, 1)),"
            " sent_at INTEGER NOT NULL);"
            "CREATE INDEX mail_by_player ON mail (player_id, id)",
        },
    };
    return mail;
}

// The condition in delete_notices_ repeats MailGoods::empty() in SQL; if the two drift apart,
// trimming could delete mail that still carries goods.
MailStore::MailStore(Database& db)
    : insert_(db.prepare(
          "INSERT INTO mail (player_id, title, gold, item_kind, item_count, items_bound, sent_at)"
          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) RETURNING id")),
      select_box_(db.prepare("SELECT " + std::string(mail_columns) + " FROM mail WHERE player_id = ?1 ORDER BY id LIMIT ?2")),
      select_count_(db.prepare("SELECT COUNT(*) FROM mail WHERE player_id = ?1")),
      select_one_(db.prepare("SELECT " + std::string(mail_columns) + " FROM mail WHERE player_id = ?1 AND id = ?2")),
      delete_one_(db.prepare("DELETE FROM mail WHERE player_id = ?1 AND id = ?2")),
      delete_notices_(db.prepare(
          "DELETE FROM mail WHERE id IN (SELECT id FROM mail WHERE player_id = ?1"
          " AND gold = 0 AND (item_kind < 0 OR item_count = 0) ORDER BY id LIMIT ?2)")) {}

MailId MailStore::add(PlayerId player, std::string_view title, const MailGoods& goods, std::int64_t sent_at) {
    const auto id = insert_.first_integer({player, title, goods.gold, std::int64_t{goods.item_kind}, goods.item_count,
                                           std::int64_t{goods.items_bound}, sent_at});
    if (!id) throw DatabaseError("mail insert returned no id");
    return *id;
}

std::vector<Mail> MailStore::mailbox(PlayerId player, int limit) {
    std::vector<Mail> mails;
    Rows rows = select_box_.query({player, std::int64_t{limit}});
    while (rows.next()) mails.push_back(read_mail(rows));
    return mails;
}

int MailStore::count(PlayerId player) { return static_cast<int>(select_count_.first_integer({player}).value_or(0)); }

std::optional<Mail> MailStore::take(PlayerId player, MailId id) {
    std::optional<Mail> mail;
    {
        Rows rows = select_one_.query({player, id});
        if (rows.next()) mail = read_mail(rows);
    }
    // A count other than 1 means the row went between the read and the delete, so the caller gets
    // nothing and the goods are not handed out twice.
    if (mail && delete_one_.execute({player, id}) != 1) return std::nullopt;
    return mail;
}

// Mail with goods is left alone, so the box can stay above `keep`: with 105 mails, keep 100 and 2
// notices, extra is 5, both notices go and 103 mails remain.
void MailStore::drop_oldest_notices(PlayerId player, int keep) {
    const int extra = count(player) - keep;
    // SQLite takes a negative LIMIT as no limit, so a box below `keep` must not reach the delete.
    if (extra > 0) delete_notices_.execute({player, std::int64_t{extra}});
}

}  // namespace pq::server
