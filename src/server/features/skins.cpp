// Skins: making one with five rolled attribute entries, the detail, renaming, re-rolling,
// wearing on the character or the pet, devouring another skin and discarding entries.
//
// A skin's value of a kind is the sum of its entries of that kind (docs/rules/skins.md).
// Every command names one of the requester's own skins; another player's id is refused
// like one that does not exist.
//
// Sections: replies · listing and detail · making, renaming and re-rolling · wearing ·
// devouring · discarding · registration
#include <algorithm>
#include <array>
#include <string>

#include "server/features/features.hpp"
#include "server/features/fields.hpp"
#include "server/features/player_level.hpp"
#include "server/features/skin_notices.hpp"
#include "server/game/ledger.hpp"
#include "server/text_rules.hpp"

namespace pq::server {

namespace {

using namespace skin_notice;
using content::SkinRules;
using Totals = std::array<std::int64_t, SkinRules::attribute_kinds>;

// Kinds without an entry stay 0, and several entries of one kind add up: values 40 and 12 of kind
// 1 give totals[1] = 52. The kind is used as an index unchecked, so a stored entry must have a
// kind from 0 to attribute_kinds - 1.
Totals totals_of(const std::vector<SkinEntry>& entries) {
    Totals totals{};
    for (const SkinEntry& entry : entries) totals[static_cast<std::size_t>(entry.kind)] += entry.value;
    return totals;
}

// --- replies -----------------------------------------------------------------------------------

/// get_pifu|id[name[worn|...: the skin screen's slots.
Reply listing(Services& services, PlayerId player) {
    Reply reply("get_pifu");
    for (const Skin& skin : services.skins.skins(player))
        reply.field(std::to_string(skin.id) + "[" + skin.name + "[" + std::to_string(skin.worn));
    return reply;
}

/// `type`|speed|health|attack|magic|defence.
Reply attributes(std::string_view type, Services& services, SkinId skin) {
    Reply reply(type);
    // Values go out in kind order, so the kind numbers in the store fix which field is which. A
    // skin with no entries still sends a 0 for each kind.
    for (const std::int64_t total : totals_of(services.skins.entries(skin))) reply.field(total);
    return reply;
}

/// Five fresh entries, one of each kind, rolled for the player's level.
void roll_entries(Services& services, PlayerId player, SkinId skin) {
    const SkinRules& rules = services.content.skins;
    // A percentage with 100 as the base: at level 30 with a level_percent of 2 it is 160. The
    // level is widened first so the product is computed in 64 bits.
    const std::int64_t raise = 100 + std::int64_t{player_level(services, player)} * rules.level_percent;
    for (int kind = 0; kind < SkinRules::attribute_kinds; ++kind) {
        const SkinRules::Roll& roll = rules.rolls[static_cast<std::size_t>(kind)];
        // Multiplied before dividing, so the fraction is lost once, at the end: a roll of 7 at a
        // raise of 130 is 910 / 100 = 9.
        services.skins.add_entry(skin, kind, services.random.between(roll.min, roll.max) * raise / 100);
    }
}

/// The gate every skin command passes: unlocked, and the first field one of the player's
/// skins. Refuses and gives nothing otherwise.
std::optional<Skin> requested_skin(Context& context, const Request& request) {
    Services& services = context.services();
    // The level is checked before the field is read, so a locked player gets the level notice
    // whatever id they sent.
    if (player_level(services, request.player) < services.content.skins.unlock_level) {
        refuse(context, locked_notice(services.content.skins.unlock_level, feature));
        return std::nullopt;
    }
    const auto id = fields::id(request.fields[0]);
    if (!id) {
        refuse(context, bad_request);
        return std::nullopt;
    }
    // The lookup takes the player as well as the id, which is what keeps other players' skins out
    // of reach. An empty result has already been answered here, so callers just return and must
    // not refuse again.
    auto skin = services.skins.find(request.player, *id);
    if (!skin) refuse(context, no_such_skin);
    return skin;
}

// The same level gate for the commands that name no skin. It sends the refusal itself, so a caller
// returns without a word on false.
bool unlocked(Context& context, PlayerId player) {
    Services& services = context.services();
    if (player_level(services, player) >= services.content.skins.unlock_level) return true;
    refuse(context, locked_notice(services.content.skins.unlock_level, feature));
    return false;
}

// --- listing and detail ------------------------------------------------------------------------

void get_pifu(Context& context, const Request& request) {
    if (!unlocked(context, request.player)) return;
    context.send(listing(context.services(), request.player));
}

// Shows the sum for each kind, not the separate entries; fangqi_get lists those one kind at a
// time.
void pifu_dianji(Context& context, const Request& request) {
    const auto skin = requested_skin(context, request);
    if (!skin) return;
    context.send(attributes("pifu_dianji", context.services(), skin->id));
}

void pifu_tunshi(Context& context, const Request& request) {
    const auto skin = requested_skin(context, request);
    if (!skin) return;
    // What can be devoured into it: every other skin not being worn.
    Reply reply("pifu_tunshi");
    // The same two conditions are tested again in tunshi_send, because the client sends that id
    // later and the skin may have been put on since.
    for (const Skin& other : context.services().skins.skins(request.player))
        if (other.id != skin->id && other.worn == 0) reply.field(std::to_string(other.id) + "[" + other.name);
    context.send(reply);
}

// --- making, renaming and re-rolling -----------------------------------------------------------

void pifu_zhizuo(Context& context, const Request& request) {
    if (!unlocked(context, request.player)) return;
    Ledger ledger(context);
    Services& services = ledger.services();
    const SkinRules& rules = services.content.skins;
    // With max_skins at 20 the twentieth skin can still be made and the next is refused. This
    // stands before the payment so a full wardrobe costs nothing.
    if (services.skins.count(request.player) >= rules.max_skins) return refuse(context, skins_full);
    if (!ledger.pay_gold(request.player, rules.make_gold)) return refuse(context, no_gold);
    // The skin has to exist before its entries are rolled, as they are stored under the id
    // returned here.
    const SkinId id = services.skins.add(request.player, rules.default_name);
    roll_entries(services, request.player, id);
    ledger.reply(Reply("pifu_add").field(id).field(rules.default_name));
    ledger.announce({request.player, EventKind::feature_used, 1, 0, "skin_make"});
    ledger.commit();
}

void pifu_cname(Context& context, const Request& request) {
    const auto skin = requested_skin(context, request);
    if (!skin) return;
    Services& services = context.services();
    const std::string_view name = request.fields[1];
    // A value here is the reason the name was turned down, and it goes to the player as it is; no
    // value means the name may be stored.
    if (const auto why = refusal(TextKind::display_name, name, services.settings.max_display_name_chars))
        return refuse(context, *why);
    Transaction transaction(services.db);
    services.skins.rename(skin->id, name);
    transaction.commit();
    context.send(Reply("pifu_cname"));
}

void pifu_shuaxin(Context& context, const Request& request) {
    const auto skin = requested_skin(context, request);
    if (!skin) return;
    Ledger ledger(context);
    Services& services = ledger.services();
    if (!ledger.pay_gold(request.player, services.content.skins.reroll_gold)) return refuse(context, no_gold);
    // A re-roll starts the skin over: inherited and kept entries go with the old rolls.
    services.skins.clear_entries(skin->id);
    // Rolled at the player's present level, so a skin made at a lower level can come out stronger.
    // The id, name and worn state are left alone.
    roll_entries(services, request.player, skin->id);
    // Read back from the store, so it must follow roll_entries to show the new values.
    ledger.reply(attributes("pifu_shuaxin", services, skin->id));
    ledger.commit();
}

// --- wearing -----------------------------------------------------------------------------------

constexpr int on_character = 1;
// These numbers are stored as the skin's worn state and sent in the listing, with 0 for not worn,
// so changing one changes what saved skins and the client mean by it.
constexpr int on_pet = 2;

void pifu_chuanxie(Context& context, const Request& request) {
    const auto skin = requested_skin(context, request);
    if (!skin) return;
    // 1 asks to wear the skin or move it on to the other wearer, 0 to take it off.
    const auto wear = fields::whole(request.fields[1], 0, 1);
    if (!wear) return refuse(context, bad_request);
    Services& services = context.services();
    if (*wear == 0 && skin->worn == 0) return refuse(context, not_worn);

    // Wearing goes none → character → pet → character; the wearer's old skin comes off.
    const int next = *wear == 0 ? 0 : (skin->worn == on_character ? on_pet : on_character);
    Transaction transaction(services.db);
    if (next != 0) {
        // The holder is never the requested skin, since a nonzero next always differs from its
        // present state. Taking the holder off first keeps one skin to a wearer.
        if (const auto holder = services.skins.worn_by(request.player, next)) services.skins.set_worn(holder->id, 0);
    }
    // A skin has a single worn state, so moving it from character to pet leaves the character with
    // none; nothing else steps in.
    services.skins.set_worn(skin->id, next);
    transaction.commit();
    context.send(Reply("pifu_chuanxie"));
    // The whole list is sent because two skins may have changed: this one and the one it
    // displaced.
    context.send(listing(services, request.player));
}

// --- devouring ---------------------------------------------------------------------------------

void tunshi_send(Context& context, const Request& request) {
    const auto survivor = requested_skin(context, request);
    if (!survivor) return;
    const auto victim_id = fields::id(request.fields[1]);
    if (!victim_id) return refuse(context, bad_request);
    // Without this the skin would gain entries from itself and then be removed along with them.
    if (*victim_id == survivor->id) return refuse(context, devour_itself);

    Ledger ledger(context);
    Services& services = ledger.services();
    const SkinRules& rules = services.content.skins;
    const auto victim = services.skins.find(request.player, *victim_id);
    if (!victim) return refuse(context, no_such_skin);
    if (victim->worn != 0) return refuse(context, victim_worn);

    // One percentage is rolled for the whole meal and applied to each kind alike.
    const int percent = static_cast<int>(services.random.between(rules.devour_percent_min, rules.devour_percent_max));
    // Summing by kind first means the victim adds at most one entry per kind, and rounding happens
    // once: 35 and 25 at 50 percent give 30, where halving each would give 17 + 12 = 29.
    const Totals inherited_from = totals_of(services.skins.entries(victim->id));
    std::vector<std::pair<int, std::int64_t>> inherited;
    for (int kind = 0; kind < SkinRules::attribute_kinds; ++kind) {
        const std::int64_t value = inherited_from[static_cast<std::size_t>(kind)] * percent / 100;
        // A share that rounds down to 0, such as a total of 1 at 50 percent, is dropped so that it
        // does not take up an entry slot.
        if (value > 0) inherited.emplace_back(kind, value);
    }
    const std::size_t held = services.skins.entries(survivor->id).size();
    // All or nothing: with max_entries at 20, a survivor holding 16 cannot take 5 more, while one
    // holding 15 is filled exactly. Tested before the gold is taken.
    if (held + inherited.size() > static_cast<std::size_t>(rules.max_entries)) return refuse(context, entries_full);
    if (!ledger.pay_gold(request.player, rules.devour_gold)) return refuse(context, no_gold);

    // The survivor's new entries and the victim's end are one change, or none.
    for (const auto& [kind, value] : inherited) services.skins.add_entry(survivor->id, kind, value);
    // The victim's totals were read above, so nothing is needed from it any more. The listing
    // reply below must come after this to leave it out.
    services.skins.remove(victim->id);
    ledger.reply(Reply("tunshi_send").field(percent));
    ledger.reply(listing(services, request.player));
    // The amount announced is the rolled percentage, where making a skin announces 1.
    ledger.announce({request.player, EventKind::feature_used, percent, 0, "skin_devour"});
    ledger.commit();
}

// --- discarding --------------------------------------------------------------------------------

/// The skin's entries of `kind`, in the order the discard rows list them.
std::vector<SkinEntry> entries_of_kind(Services& services, SkinId skin, int kind) {
    std::vector<SkinEntry> entries = services.skins.entries(skin);
    // Filtering keeps the store's order. fangqi_get and fangqi_send both go through here, so a
    // position in the displayed list finds the same entry when it is discarded.
    std::erase_if(entries, [kind](const SkinEntry& entry) { return entry.kind != kind; });
    return entries;
}

void fangqi_get(Context& context, const Request& request) {
    const auto skin = requested_skin(context, request);
    if (!skin) return;
    const auto kind = fields::whole(request.fields[1], 0, SkinRules::attribute_kinds - 1);
    if (!kind) return refuse(context, bad_request);
    std::string values;
    for (const SkinEntry& entry : entries_of_kind(context.services(), skin->id, *kind)) {
        // Gives for example 12]30]7. With no entries of the kind the string stays empty and an
        // empty field is sent, not a refusal.
        if (!values.empty()) values += ']';
        values += std::to_string(entry.value);
    }
    context.send(Reply("fangqi_get").field(values));
}

void fangqi_send(Context& context, const Request& request) {
    const auto skin = requested_skin(context, request);
    if (!skin) return;
    const auto kind = fields::whole(request.fields[1], 0, SkinRules::attribute_kinds - 1);
    // The upper bound just limits what is parsed; whether the position exists is decided against
    // the list below. A negative index is out of range here, which makes the later cast to size_t
    // sound.
    const auto index = fields::whole(request.fields[2], 0, 1000);
    if (!kind || !index) return refuse(context, bad_request);
    Services& services = context.services();
    // Opened before the entries are read, so finding the position and removing the entry belong to
    // one transaction.
    Transaction transaction(services.db);
    const std::vector<SkinEntry> entries = entries_of_kind(services, skin->id, *kind);
    if (static_cast<std::size_t>(*index) >= entries.size()) return refuse(context, no_such_entry);
    // Removal is by the entry's own id, but the request is by position, and later positions move
    // up. Sending index 1 twice against 12]30]7 removes 30 and then 7, so the client needs a fresh
    // list between discards.
    services.skins.remove_entry(entries[static_cast<std::size_t>(*index)].id);
    transaction.commit();
    context.send(Reply("fangqi_send"));
}

}  // namespace

// The two numbers are the field counts a command accepts. Handlers index request.fields without
// testing its size, so the lower count must cover the highest index read: fangqi_send reads
// fields[2] and asks for 3.
void add_skin_commands(CommandTable& commands, GameHooks&) {
    // The listing and making requests carry one empty field of their own.
    commands.add({"get_pifu", 1, 1, Access::player, get_pifu});
    commands.add({"pifu_zhizuo", 1, 1, Access::player, pifu_zhizuo});
    commands.add({"pifu_dianji", 1, 1, Access::player, pifu_dianji});
    commands.add({"pifu_cname", 2, 2, Access::player, pifu_cname});
    commands.add({"pifu_chuanxie", 2, 2, Access::player, pifu_chuanxie});
    commands.add({"pifu_shuaxin", 1, 1, Access::player, pifu_shuaxin});
    commands.add({"pifu_tunshi", 1, 1, Access::player, pifu_tunshi});
    commands.add({"tunshi_send", 2, 2, Access::player, tunshi_send});
    commands.add({"fangqi_get", 2, 2, Access::player, fangqi_get});
    commands.add({"fangqi_send", 3, 3, Access::player, fangqi_send});
}

}  // namespace pq::server
