/*
 * Builds and owns the modules behind the economy and social screens as plain members of one
 * struct. Some take others as constructor arguments: the market window gets the equipment and
 * fruit markets, the chat line taps get the equipment and item markets, and the mines get the
 * timers' board. After construction the struct does nothing itself; the modules act through the
 * controller they were all given.
 */
#pragma once

#include "economy/ad_allowance.hpp"
#include "economy/chat.hpp"
#include "economy/chat_line_taps.hpp"
#include "economy/cities/feature.hpp"
#include "economy/equipment_market.hpp"
#include "economy/fruit_market.hpp"
#include "economy/item_market.hpp"
#include "economy/label_pushes.hpp"
#include "economy/log_panel.hpp"
#include "economy/mailbox.hpp"
#include "economy/market_window.hpp"
#include "economy/mines/feature.hpp"
#include "economy/quests/feature.hpp"
#include "economy/rankings.hpp"
#include "economy/realm_time.hpp"
#include "economy/skins/feature.hpp"
#include "economy/timers/feature.hpp"

namespace pq::economy {

/// The modules of the economy and social screens, made in the order they depend on one
/// another; each adds its replies and its wiring to the controller as it is made.
struct Feature {
    explicit Feature(app::denglu& controller)
        : label_pushes(controller),
          ad_allowance(controller),
          equipment_market(controller),
          item_market(controller),
          fruit_market(controller),
          market_window(controller, equipment_market, fruit_market),
          realm_time(controller),
          log_panel(controller),
          chat(controller, log_panel),
          chat_line_taps(controller, equipment_market, item_market),
          mailbox(controller),
          rankings(controller),
          quests(controller),
          cities(controller),
          timers(controller),
          mines(controller, timers.board),
          skins(controller) {}

    // Members are constructed in the order declared here, whatever the order of the initialiser
    // list, so a module must stay below those it takes: `log_panel` above `chat`, `timers` above
    // `mines`.
    LabelPushes label_pushes;
    AdAllowance ad_allowance;
    EquipmentMarket equipment_market;
    ItemMarket item_market;
    FruitMarket fruit_market;
    MarketWindow market_window;
    RealmTime realm_time;
    LogPanel log_panel;
    Chat chat;
    ChatLineTaps chat_line_taps;
    Mailbox mailbox;
    Rankings rankings;
    quests::Feature quests;
    cities::Feature cities;
    timers::Feature timers;
    mines::Feature mines;
    skins::Feature skins;
};

}  // namespace pq::economy
