/*
 * Serves many actions with one dialog, told apart by a case number. An opening button passes its
 * case to xinxi_peizhi, which stores it, sets the texts and shows the dialog; the confirm button
 * then sends the request of the stored case. The texts and the requests are chosen in two separate
 * functions, so a new case needs an entry in both. What an action applies to, such as the selected
 * piece or hero, is looked up again on confirming, not kept from the opening.
 */
#include "heroes/confirmation_dialog.hpp"

#include <array>

#include "app/denglu.hpp"
#include "heroes/attribute_sheet.hpp"
#include "heroes/equipment_list.hpp"
#include "heroes/hero_or_pet.hpp"
#include "heroes/ids.hpp"
#include "heroes/roster.hpp"
#include "heroes/typed_request.hpp"
#include "model/table_entry.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::heroes {

namespace {

// The cases by number.
constexpr int first_points_case = 0;
// Cases 0 to 2 double as indices into the two tables of attribute texts and as the attribute
// number sent to the server.
constexpr int last_points_case = 2;
constexpr int reset_case = 3;
constexpr int sell_all_case = 4;
constexpr int dismantle_case = 5;
constexpr int sword_stars_case = 6;
constexpr int sword_level_case = 7;
constexpr int first_profession_case = 8;
// Cases 8 to 11 stand for professions 0 to 3, so the range has to match the four entries of
// profession_messages.
constexpr int last_profession_case = 11;
constexpr int conversion_case = 12;

/// Only red pieces can be dismantled.
constexpr int red = 4;

/// What each point of an attribute gives, by attribute (cases 0 to 2).
constexpr std::array<std::string_view, 3> attribute_names = {"力量", "身法", "智力"};
constexpr std::array<std::string_view, 3> point_messages = {
    "消增加一点力量可以获得4点攻击和1点暴击2点暴伤.",
    "消增加一点身法可以增加100血量和2点防御.",
    "增加一点智慧可以增加8点法伤.",
};
constexpr std::array<std::string_view, 4> profession_messages = {"选择风职业", "选择火职业", "选择雷职业", "选择电职业"};

/// The buttons that open the dialog, with their case.
struct Opener {
    // Points at a control id defined elsewhere, which has to have static storage for the table to
    // be constexpr.
    const ControlId* button;
    int case_number;
};

constexpr std::array<Opener, 5> arry_button_openers{{
    {&add_strength_button, 0}, {&add_agility_button, 1}, {&add_intelligence_button, 2},
    {&reset_points_button, reset_case}, {&sell_all_button, sell_all_case},
}};

}  // namespace

ConfirmationDialog::ConfirmationDialog(app::denglu& controller, const Roster& roster, AttributeSheet& sheet,
                                       const EquipmentList& equipment)
    : controller_(controller), roster_(roster), sheet_(sheet), equipment_(equipment) {
    controller_.wiring.at(app::WiringStep::arry_button4, [this] {
        controller_.on_click(convert_button, [this] { xinxi_peizhi(conversion_case); });
    });
    controller_.wiring.at(app::WiringStep::arry_button3, [this] {
        controller_.on_click(sword_star_up_button, [this] { xinxi_peizhi(sword_stars_case); });
        controller_.on_click(sword_level_up_button, [this] { xinxi_peizhi(sword_level_case); });
        for (int k = 0; k < static_cast<int>(profession_buttons.size()); ++k) {
            controller_.on_click(*profession_buttons[static_cast<std::size_t>(k)], [this, k] {
                // Set before the dialog opens, because the request sends fh_int and not the case
                // number. Button 2 sets fh_int to 2 and opens case 10.
                sheet_.fh_int = k;
                xinxi_peizhi(first_profession_case + k);
            });
        }
    });
    controller_.wiring.at(app::WiringStep::arry_button2_rest, [this] {
        controller_.on_click(dismantle_button, [this] { xinxi_peizhi(dismantle_case); });
    });
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        // The case number is copied into the handler, so it does not depend on the loop variable.
        for (const Opener& opener : arry_button_openers)
            controller_.on_click(*opener.button, [this, sz = opener.case_number] { xinxi_peizhi(sz); });
        controller_.on_click(confirm_button, [this] { xinxi_fasong(); });
        // A click on the dialog itself closes it without sending anything.
        controller_.on_click(confirm_dialog, [this] { ui::Xianshi_dis(controller_.at(confirm_dialog), 0); });
    });
}

// An absent title or message means that the label keeps its current text. The texts are built at
// opening time, so they name the side whose sheet is shown then.
ConfirmationDialog::Texts ConfirmationDialog::case_texts(int sz) const {
    const std::string role(sheet_.role_word());
    if (sz >= first_points_case && sz <= last_points_case) {
        const auto k = static_cast<std::size_t>(sz);
        return {"增加" + role + std::string(attribute_names[k]), std::string(point_messages[k])};
    }
    if (sz >= first_profession_case && sz <= last_profession_case)
        return {"选择职业", std::string(profession_messages[static_cast<std::size_t>(sz - first_profession_case)])};
    switch (sz) {
        case reset_case: return {"重置" + role + "加点", "重置" + role + "的力量,身法,智力为0,可以重新加点."};
        case sell_all_case: return {"一键出售", "出售除穿戴和锁定以外的所有装备,慎用"};
        case dismantle_case: {
            Texts texts{"分解装备", std::nullopt};
            // With no piece selected only the title is set. Otherwise the colour decides the
            // message, and the yield uses whole division: level 9 gives 1 fragment, level 25 gives
            // 3.
            if (const model::wuqi* piece = model::table_entry(equipment_.list_wuqi, equipment_.int_wuqi)) {
                texts.message = piece->pz < red ? "只有红色装备可以分解,此装备不行."
                                                 : "只有红色装备可以分解,当前分解能获得" +
                                                       net::render_int(piece->level / 10 + 1) + "个碎片";
            }
            return texts;
        }
        case sword_stars_case: {
            // The price climbs by 300 a star and starts over every 20: a value of 0 gives 300, 3
            // gives 1200, 19 gives 6000 and 20 gives 300 again.
            const long long fragments = (controller_.xianjian_sz[2] % 20) * 300LL + 300;
            return {"升星", "需要对应碎片:" + net::render_int(fragments) + "个"};
        }
        case sword_level_case: {
            // The level-up is paid in gold, so the dialog names gold: the price the server takes.
            const long long gold = (controller_.xianjian_sz[1] % 40) * 1000LL + 1000;
            return {"升级", "需要金币:" + net::render_int(gold)};
        }
        case conversion_case:
            return {"转换角色",
                    "有70%概率成功转换成其他角色,也有30%概率失败,失败会掉一颗星,假如当前角色为1星则该角色消失."};
        // An unlisted case sets neither text.
        default: return {};
    }
}

void ConfirmationDialog::xinxi_peizhi(int sz) {
    engine::Node& amount = controller_.at(amount_field);
    // Hidden first for every case and shown again below for cases 0 to 2 only, so the field does
    // not linger from an earlier opening.
    ui::Xianshi_input_dis(amount, 0);
    // xinxi_fasong reads this on confirming; it is the link between the two steps.
    xinxi_int = sz;
    const Texts texts = case_texts(sz);
    if (texts.title) ui::set_label(controller_.at(confirm_title), 0, *texts.title);
    if (texts.message) ui::set_label(controller_.at(confirm_message), 0, *texts.message);
    if (sz >= first_points_case && sz <= last_points_case) ui::Xianshi_input_dis(amount, 1);
    // Shown last, once the texts and the amount field are in place.
    ui::Xianshi_dis(controller_.at(confirm_dialog), 1);
}

void ConfirmationDialog::xinxi_fasong() {
    send_case(xinxi_int);
    // Runs whatever send_case did, so the dialog also closes when nothing was sent.
    ui::Xianshi_dis(controller_.at(confirm_dialog), 0);
}

void ConfirmationDialog::send_case(int sz) {
    const net::SessionRef session = controller_.session();
    if (sz >= first_points_case && sz <= last_points_case) {
        // Hero and pet take points through different commands, chosen by the sheet shown at the
        // moment of confirming.
        net::Request points(sheet_.int_shuxing == pet_side ? "chongwu_add" : "shiyong_guoshi");
        // The case number goes out first as the attribute: 0, 1 or 2. The typed amount is handed
        // over with the message for a missing one.
        send_typed(controller_, points.number(sz), controller_.input(amount_field).text, amount_needed);
        return;
    }
    if (sz >= first_profession_case && sz <= last_profession_case) {
        // Sends the profession, 0 to 3, that the button stored, not the case number 8 to 11.
        controller_.send(net::Request("genggai_zhiye").number(sheet_.fh_int).with_session(session));
        return;
    }
    switch (sz) {
        // One command serves both sides here, with int_shuxing (0 hero, 1 pet) as its argument.
        case reset_case: controller_.send(net::Request("chongzhgi").number(sheet_.int_shuxing).with_session(session)); break;
        case sell_all_case: controller_.send(net::Request("yijian").with_session(session)); break;
        case dismantle_case:
            // The index is checked again, since the list may have changed while the dialog was
            // open; without a piece nothing is sent.
            if (const model::wuqi* piece = model::table_entry(equipment_.list_wuqi, equipment_.int_wuqi))
                controller_.send(net::Request("wuqi_fenjie").number(piece->id).with_session(session));
            break;
        case sword_stars_case:
            // Element 0 names the sword in both sword requests, while elements 2 and 1 only feed
            // the prices in the texts. The price itself is not sent.
            controller_.send(net::Request("shengxing").number(controller_.xianjian_sz[0]).with_session(session));
            break;
        case sword_level_case:
            controller_.send(net::Request("xj_shengji").number(controller_.xianjian_sz[0]).with_session(session));
            break;
        case conversion_case:
            // Takes the hero selected in the roster at this moment and sends its id, not its
            // position; with none selected nothing is sent.
            if (const model::juese* hero = roster_.hero(roster_.juese_int))
                controller_.send(net::Request("zhuanhuang_send").number(hero->id).with_session(session));
            break;
        default: break;
    }
}

}  // namespace pq::heroes
