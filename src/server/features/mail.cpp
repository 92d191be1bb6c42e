// The mailbox: listing a player's mail, oldest first, and claiming one. Mail is sent by
// the server alone (`send_mail`, src/server/game/mail.hpp); claiming takes the mail out
// of the box and gives its goods in one transaction, so each mail is claimed once.
#include <string>

#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/social_notices.hpp"
#include "server/game/ledger.hpp"

namespace pq::server {

namespace {

using namespace social_notice;

/// youjian_get|id^title|...: the rows the client draws, oldest first.
Reply mailbox(Services& services, PlayerId player) {
    Reply reply("youjian_get");
    for (const Mail& mail : services.mail.mailbox(player, services.content.social.mailbox_shown))
        reply.field(std::to_string(mail.id) + "^" + mail.title);
    return reply;
}

void youjian_get(Context& context, const Request& request) { context.send(mailbox(context.services(), request.player)); }

void lingqu_youjian(Context& context, const Request& request) {
    const auto id = fields::id(request.fields[0]);
    if (!id) return context.send(notice(bad_request));
    Ledger ledger(context);
    Services& services = ledger.services();
    // Taken inside the claim's transaction: a second claim finds nothing.
    const auto mail = services.mail.take(request.player, *id);
    if (!mail) return context.send(notice(no_such_mail));
    const MailGoods& goods = mail->goods;
    ledger.grant_gold(request.player, goods.gold);
    if (goods.item_kind >= 0) ledger.grant_items(request.player, goods.item_kind, goods.item_count, goods.items_bound);
    ledger.reply(Reply("lingqu_youjian"));
    ledger.reply(mailbox(services, request.player));
    ledger.commit();
}

}  // namespace

void add_mail_commands(CommandTable& commands, GameHooks&) {
    // The client sends one empty field with the listing.
    commands.add({"youjian_get", 0, 1, Access::player, youjian_get});
    commands.add({"lingqu_youjian", 1, 1, Access::player, lingqu_youjian});
}

}  // namespace pq::server
