/*
 * Checks a mail's title and goods, stores it through the ledger's services and queues a notice for
 * the player. The checks come before the first write, so a mail refused by one of them leaves
 * nothing stored.
 */
#include "server/game/mail.hpp"

#include <stdexcept>
#include <string>

#include "server/game/ledger.hpp"
#include "server/services.hpp"

namespace pq::server {

void send_mail(Ledger& ledger, PlayerId player, std::string_view title, const MailGoods& goods) {
    // The mailbox row is "id^title": a separator in a title would tear the client's rows.
    if (title.empty() || title.find_first_of("|;[]^") != std::string_view::npos)
        throw std::logic_error("mail title \"" + std::string(title) + "\" is empty or holds a separator");
    if (goods.gold < 0 || goods.item_count < 0) throw std::logic_error("mail with negative goods");
    Services& services = ledger.services();
    // The kind matters only when items are sent, so gold alone or a plain notice passes with any
    // kind.
    if (goods.item_count > 0 && !services.content.items.is_kind(goods.item_kind))
        throw std::logic_error("mail with item kind " + std::to_string(goods.item_kind));
    services.mail.add(player, title, goods, services.unix_time());
    services.mail.drop_oldest_notices(player, services.content.social.mailbox_kept_notices);
    ledger.push(player, notice("收到一封邮件:" + std::string(title)));
}

}  // namespace pq::server
