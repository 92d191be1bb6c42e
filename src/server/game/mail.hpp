#pragma once

#include <string_view>

#include "server/ids.hpp"
#include "server/storage/mail_store.hpp"

namespace pq::server {

class Ledger;

/// Sends a mail to `player` inside the ledger's transaction: the one way a feature gives
/// something by mail (a sale notice, a reward). The player is told once it is committed;
/// the goods are theirs when they claim it. A mailbox keeps every mail that carries goods;
/// past `social.json: mailbox.kept_notices` mails, its oldest plain notices go.
///
/// `title` is the server's own text and must hold no separator of the wire.
void send_mail(Ledger& ledger, PlayerId player, std::string_view title, const MailGoods& goods = {});

}  // namespace pq::server
