#pragma once

#include <string>

// The records replies are decoded into. Each mirrors what the server last said about one
// thing the player holds or sees; none carries behaviour, and a fresh one is all zeros and
// empty texts.
namespace pq::model {

/// One piece of equipment, owned by the player or offered on the market.
struct wuqi {
    int id = 0;        ///< the server's identifier, sent back in every request about it
    int level = 0;     ///< level / 10 picks the name prefix and the picture tier
    int suo = 0;       ///< non-zero = locked
    int shiyong = 0;   ///< 0 in the bag, 1..5 worn by the hero in that slot, -1..-5 by the pet
    int pz = 0;        ///< quality 0 white .. 4 red; only red can be dismantled
    int wid = 0;       ///< kind 0..4: weapon, ring, helmet, armour, boots
    int bangding = 0;  ///< 0 = tradable, non-zero = bound to the player
    int qianghua = 0;  ///< enhancement count, shown as "+n"

    friend bool operator==(const wuqi&, const wuqi&) = default;
};

/// One stack of items in the backpack.
struct wupin {
    int id = 0;
    int wid = 0;       ///< item kind
    int count = 0;     ///< how many the player holds
    int bangding = 0;  ///< 0 = tradable, non-zero = bound
    int jcount = 0;    ///< how many of the stack are offered on the market
    int jiage = 0;     ///< the asking price of that offer

    friend bool operator==(const wupin&, const wupin&) = default;
};

/// One item offer on the market.
struct wupin_jy {
    int id = 0;
    int wid = 0;     ///< item kind, as in wupin
    int jcount = 0;  ///< quantity offered
    int jiage = 0;   ///< price
    int aid = 0;     ///< the offering party; only echoed back in the purchase request

    friend bool operator==(const wupin_jy&, const wupin_jy&) = default;
};

/// One hero of the roster.
struct juese {
    int id = 0;
    int xingxing = 0;  ///< star grade from 0: the hero shows xingxing + 1 stars
    int jid = 0;       ///< hero kind: name, skill line, portrait "js<jid>", element jid % 4

    friend bool operator==(const juese&, const juese&) = default;
};

/// One skin.
struct pifu {
    int id = 0;
    std::string pname;  ///< display name
    int shiyong = 0;    ///< 0 not worn, 1 worn by the hero, 2 worn by the pet

    friend bool operator==(const pifu&, const pifu&) = default;
};

/// One spirit mine held or found by the player.
struct tian {
    int id = 0;
    int pz = 0;  ///< grade 0 iron, 1 silver, 2 gold
    std::string name;

    friend bool operator==(const tian&, const tian&) = default;
};

/// One city of the city list.
struct chengc {
    int id = 0;
    std::string cname;

    friend bool operator==(const chengc&, const chengc&) = default;
};

}  // namespace pq::model
