/*
 * Holds the expected outcome of tapping each listed control as plain constant data, with no logic
 * of its own. A row pairs a control with an action script and, where needed, a script of what must
 * happen first; rows form one array per group, and control_tables at the end gathers the arrays
 * for a reader to walk. Longer preparations that several rows need are named strings, so the ids
 * they bring in turn up again in the requests those rows expect. The scripts are ordinary strings:
 * the compiler checks none of them, and a misspelt step or control can show only when the table is
 * used.
 */
#pragma once

#include <span>

// What a tap on each control of the game screen must do, one table per control array, in
// the order of the control map. Written from what the game is meant to do, not from the
// code: the test taps and compares.
//
// `action`, steps separated by "; " in the order they happen (or "nothing"):
//   hide self          the control is a panel; a tap beside its card closes it
//   show C / hide C    control C is shown / hidden afterwards
//   send LINE          a request starting with LINE is sent (its fields, before the session
//                      pair); the requests sent are exactly these, in this order
//   notice TEXT        the floating notice TEXT rises
//   link / quit        a web link is opened / the application quits
//   silent             no click sound (every other tap plays it once)
// `state`, what the player has done first, steps separated by "; ":
//   recv LINE          the server sent LINE
//   type K TEXT        TEXT is typed into input field K
//   tap C              the player tapped C (its panels opened first)
//   show C             panel C is open
// The panels around the control are opened before the tap, as a player opens them to reach it.
// C is "ARRAY INDEX", "ARRAY INDEX button K" (button K inside it), or "LIST ROW [button K]"
// for a generated row.
namespace pq::headless {

// One tap and its outcome. A row without the third field has an empty state, so nothing is
// prepared beyond opening the panels around the control. For example, {"arry_button2 17", "send
// jinru_cheng|9", one_city} first receives a city with id 9 and taps its row, then taps the
// control and expects a request that begins with jinru_cheng|9. The fields are bare pointers that
// own nothing, so they must point at text that lives as long as the program, as string literals
// do.
struct ControlCase {
    const char* control;
    const char* action;
    const char* state = "";
};

// A named view of one case array. The span copies nothing and takes its length from the array, so
// a new row needs no count changed anywhere, but the array must outlive the table, which the
// namespace-scope constants here do. The name is a free label and not part of a control's address:
// "other controls" and "generated rows" are no arrays, and each row spells out its own control in
// full.
struct ControlTable {
    const char* name;
    std::span<const ControlCase> cases;
};

// Records the cases below build on.
/// The undo bin with six discarded treasures, ids 11 to 16, the newest first.
inline constexpr const char* six_discards =
    "recv get_fangqi|11^30^1[1[1[1[1[1[1[1^|12^29^1[1[1[1[1[1[1[1^|13^28^1[1[1[1[1[1[1[1^"
    "|14^27^1[1[1[1[1[1[1[1^|15^26^1[1[1[1[1[1[1[1^|16^25^1[1[1[1[1[1[1[1^";
// In these received lines the message name stands before the first "|", records are parted by "|"
// and the fields of a record by "[". This one therefore holds two records, 3[1[11 and 4[2[12,
// enough to give the generated hero list a row 0 that can be tapped.
inline constexpr const char* two_heroes = "recv get_juese|3[1[11|4[2[12";
/// A piece of equipment (id 501) in the backpack, its detail open.
inline constexpr const char* one_piece = "recv getwuqi|501[10[0[0[2[3[0[0|1; tap arry_button 13; tap list_button_wuqi 0";

/// Five pieces the hero wears, one in each slot (ids 601 to 605).
inline constexpr const char* worn_pieces =
    "recv getwuqi|601[1[0[1[0[0[0[0|602[1[0[2[0[0[0[0|603[1[0[3[0[0[0[0|604[1[0[4[0[0[0[0|605[1[0[5[0[0[0[0|5; "
    "tap arry_button 13";

/// A city (id 9) of the territory, its detail asked for.
inline constexpr const char* one_city = "recv get_cheng|9[青城; tap list_button_cheng 0";
/// A skin (id 5), its detail asked for.
inline constexpr const char* one_skin = "recv get_pifu|5[云纹[0; tap list_button_pifu 0";

// Several rows come in pairs: 7 opens panel 8, 15 opens 16 and 19 opens 20, each sending the
// request for that panel's content, while the panel's own row says that a tap on it closes it.
// Rows 10 to 12 send the same request with 0, 1 and 2, so a mix-up between the three buttons
// shows. Because the listed requests are exact, a row with only a notice, such as 4, also demands
// that nothing is sent. The request of row 18 ends in "|", which leaves the value after it open;
// its state supplies a get_ggt line first.
inline constexpr ControlCase arry_button4_cases[] = {
    {"arry_button4 0", "hide self"},
    {"arry_button4 1", "nothing"},
    {"arry_button4 2", "nothing"},
    {"arry_button4 4", "notice 请选择合适的升星材料"},
    {"arry_button4 5", "show arry_button 41"},
    {"arry_button4 6", "hide self"},
    {"arry_button4 7", "show arry_button4 8; send get_yuanzheng"},
    {"arry_button4 8", "hide self"},
    {"arry_button4 9", "send yuanzheng_bat"},
    {"arry_button4 10", "send yuanzheng_xz|0"},
    {"arry_button4 11", "send yuanzheng_xz|1"},
    {"arry_button4 12", "send yuanzheng_xz|2"},
    {"arry_button4 13", "hide self"},
    {"arry_button4 14", "send yuanzheng_cz"},
    {"arry_button4 15", "show arry_button4 16; send get_lingzhu"},
    {"arry_button4 16", "hide self"},
    {"arry_button4 17", "send lingzhu_bat"},
    {"arry_button4 18", "send yuanzheng_buff_cz|", "recv get_ggt|3|1"},
    {"arry_button4 19", "show arry_button4 20; send get_paihang"},
    {"arry_button4 20", "hide self"},
};

// Row 16 types 1 to 5 into fields 22 to 26 and expects them in that order in the request, so
// swapped fields would be noticed. Rows 49 and 50 switch between two panels, each showing one and
// hiding the other. The closing buttons from 53 on name a state that opens the panel they close,
// since hiding a panel that was never open would prove nothing: 53 goes through arry_button 13,
// which opens arry_button 12, and 60 through arry_button3 58, which opens 59. Row 3 expects 501,
// the id of the piece that one_piece puts in the backpack.
inline constexpr ControlCase arry_button3_cases[] = {
    {"arry_button3 0", "hide self"},
    {"arry_button3 1", "send get_zs"},
    {"arry_button3 2", "send zhuansheng"},
    {"arry_button3 3", "send shengjie|501", one_piece},
    {"arry_button3 5", "hide self"},
    {"arry_button3 6", "show arry_button3 5; send get_fabao"},
    {"arry_button3 7", "send kai_baoxiang|"},
    {"arry_button3 8", "hide self"},
    {"arry_button3 9", "send fangqi"},
    {"arry_button3 10", "send zhuangbei"},
    {"arry_button3 11", "hide self"},
    {"arry_button3 12", "show arry_button3 13; send get_baoxiang"},
    {"arry_button3 13", "hide self"},
    {"arry_button3 14", "hide self"},
    {"arry_button3 15", "send get_zhuansheng_bat"},
    {"arry_button3 16", "send zz_faosng|1|2|3|4|5", "type 22 1; type 23 2; type 24 3; type 25 4; type 26 5"},
    {"arry_button3 17", "send baoxiang_bat"},
    {"arry_button3 18", "quit", "show arry_button3 18"},
    {"arry_button3 19", "quit"},
    {"arry_button3 20", "nothing"},
    {"arry_button3 21", "link"},
    {"arry_button3 22", "hide self"},
    {"arry_button3 23", "show arry_button3 22"},
    {"arry_button3 24", "show arry_button3 22"},
    {"arry_button3 25", "silent"},
    {"arry_button3 26", "silent"},
    {"arry_button3 27", "silent"},
    {"arry_button3 32", "silent"},
    {"arry_button3 38", "silent"},
    {"arry_button3 28", "show arry_button3 29"},
    {"arry_button3 29", "hide self"},
    {"arry_button3 30", "hide arry_button3 29"},
    {"arry_button3 31", "show arry_image 1"},
    {"arry_button3 33", "send get_xianjian"},
    {"arry_button3 35", "hide arry_button3 34"},
    {"arry_button3 36", "show arry_button 41"},
    {"arry_button3 37", "show arry_button 41"},
    {"arry_button3 39", "send zengfu_bat"},
    {"arry_button3 41", "show arry_button3 44; send get_yinxiang"},
    {"arry_button3 42", "send dankai_yinxiang"},
    {"arry_button3 43", "send shilian_yinxiang"},
    {"arry_button3 44", "hide self"},
    {"arry_button3 45", "show arry_button 41"},
    {"arry_button3 46", "show arry_button 41"},
    {"arry_button3 47", "show arry_button 41"},
    {"arry_button3 48", "show arry_button 41"},
    {"arry_button3 49", "show arry_button2 2; hide arry_button 12"},
    {"arry_button3 50", "show arry_button 12; send get_baodi; hide arry_button2 2"},
    {"arry_button3 51", "show arry_button3 52"},
    {"arry_button3 52", "hide self"},
    {"arry_button3 53", "hide arry_button 12", "tap arry_button 13"},
    {"arry_button3 54", "hide arry_button2 2", "show arry_button2 2"},
    {"arry_button3 55", "hide arry_button2 7", "tap arry_button2 6"},
    {"arry_button3 56", "hide arry_button2 53", "show arry_button2 53"},
    {"arry_button3 57", "hide arry_button2 33", "show arry_button2 33"},
    {"arry_button3 58", "show arry_button3 59; send get_juese"},
    {"arry_button3 60", "hide arry_button3 59", "tap arry_button3 58"},
    {"arry_button3 62", "hide arry_button3 0", "show arry_button3 0"},
};

// Rows that act on something chosen take their id from the state: 9 from one_city, 5 from one_skin
// and 501 from one_piece. Rows 64 to 68 keep the skin's id and count the last field from 0 to 4,
// one per button. Rows 4, 16, 24 and 58 choose an entry but type nothing, so they end in a notice
// and no request; 51 and 52 have no mine chosen and do the same. Rows 10, 31, 71 and 43 are four
// buttons of one kind, with 1 to 4 in the first field. Rows 78 and 79 send the same request, but
// only 78 also opens a panel.
inline constexpr ControlCase arry_button2_cases[] = {
    {"arry_button2 0", "show arry_button2 2"},
    {"arry_button2 3", "hide self"},
    {"arry_button2 4", "notice 物品单价不能为空啊!", "recv get_wupin|71[3[5[0[0[0; tap list_button_wupin 0"},
    {"arry_button2 5", "notice 此功能还未做"},
    {"arry_button2 6", "show arry_button2 7; send get_fuben"},
    {"arry_button2 8", "send shijie_battle|"},
    {"arry_button2 9", "nothing"},
    {"arry_button2 10", "silent; send get_cheng|1|0"},
    {"arry_button2 31", "silent; send get_cheng|2|0"},
    {"arry_button2 71", "silent; send get_cheng|3|0"},
    {"arry_button2 43", "silent; send get_cheng|4|0"},
    {"arry_button2 11", "show arry_button2 12"},
    {"arry_button2 12", "hide self"},
    {"arry_button2 13", "notice 内容不能为空啊!"},
    {"arry_button2 15", "hide self"},
    {"arry_button2 16", "notice 过路费不为空", one_city},
    {"arry_button2 17", "send jinru_cheng|9", one_city},
    {"arry_button2 18", "send lingqu_guolufei|9", one_city},
    {"arry_button2 20", "send jiacheng_xilian|9", one_city},
    {"arry_button2 21", "send cheng_shengji|9", one_city},
    {"arry_button2 22", "hide self"},
    {"arry_button2 23", "hide self"},
    {"arry_button2 24", "notice 设置的数量不对啊", "recv get_jy_wp|81[3[5[10[7; tap list_button_jy_wupin 0"},
    {"arry_button2 30", "nothing"},
    {"arry_button2 32", "send get_shenqi"},
    {"arry_button2 35", "send shenqi_bat|0|0"},
    {"arry_button2 36", "send shenqi_bat|0|1"},
    {"arry_button2 37", "send shenqi_bat|0|2"},
    {"arry_button2 38", "hide self"},
    {"arry_button2 39", "show arry_button2 38; send get_huoqu"},
    {"arry_button2 40", "send shenqi_hc|0"},
    {"arry_button2 42", "send send_tisheng|2"},
    {"arry_button2 45", "send zhuxian_renwu"},
    {"arry_button2 46", "show arry_button2 47; send get_tian|0"},
    {"arry_button2 47", "hide self"},
    {"arry_button2 49", "hide self"},
    {"arry_button2 50", "send kuang_cj|0"},
    {"arry_button2 51", "notice 此矿还没被发现呢!"},
    {"arry_button2 52", "notice 此矿还没被发现呢!"},
    {"arry_button2 54", "send get_pifu|"},
    {"arry_button2 56", "send pifu_zhizuo|"},
    {"arry_button2 57", "hide self"},
    {"arry_button2 58", "notice 皮肤名字不为空", one_skin},
    {"arry_button2 59", "send pifu_chuanxie|5|0", one_skin},
    {"arry_button2 60", "send pifu_chuanxie|5|1", one_skin},
    {"arry_button2 61", "send pifu_shuaxin|5", one_skin},
    {"arry_button2 62", "send pifu_tunshi|5", one_skin},
    {"arry_button2 63", "hide self"},
    {"arry_button2 64", "send fangqi_get|5|0", one_skin},
    {"arry_button2 65", "send fangqi_get|5|1", one_skin},
    {"arry_button2 66", "send fangqi_get|5|2", one_skin},
    {"arry_button2 67", "send fangqi_get|5|3", one_skin},
    {"arry_button2 68", "send fangqi_get|5|4", one_skin},
    {"arry_button2 69", "hide self"},
    {"arry_button2 70", "send qianghua|501", one_piece},
    {"arry_button2 72", "silent"},
    {"arry_button2 73", "silent"},
    {"arry_button2 82", "silent"},
    {"arry_button2 74", "notice 名字不能为空啊"},
    {"arry_button2 75", "send get_chengjiu|0"},
    {"arry_button2 76", "send get_chengjiu|1"},
    {"arry_button2 77", "send get_tian|-1"},
    {"arry_button2 78", "show arry_button2 81; send get_add_sanwei|0"},
    {"arry_button2 79", "send get_add_sanwei|0"},
    {"arry_button2 80", "send get_add_sanwei|1"},
    {"arry_button2 81", "hide self"},
    {"arry_button2 83", "hide self"},
    {"arry_button2 84", "send xilian2|501", one_piece},
    {"arry_button2 85", "send tihuan|501", one_piece},
    {"arry_button2 86", "show arry_button2 97; send get_renwu_zx"},
    {"arry_button2 87", "hide self"},
    {"arry_button2 88", "send lingqu_renwu"},
    {"arry_button2 89", "send fangqi_renwu"},
    {"arry_button2 90", "send shuaxin_renwu"},
    {"arry_button2 91", "show arry_button2 92; send get_mijing"},
    {"arry_button2 92", "hide self"},
    {"arry_button2 93", "send mijing_bat"},
    {"arry_button2 94", "notice 等下次更新"},
    {"arry_button2 95", "send tiankong_bat"},
    {"arry_button2 96", "send get_renwu"},
    {"arry_button2 97", "hide self"},
    {"arry_button2 98", "show arry_button 41"},
    {"arry_button2 99", "show arry_button2 100; send get_jyc"},
    {"arry_button2 100", "hide self"},
    {"arry_button2 101", "send lingqu_jyc"},
};

// Rows 73 to 77 tap the five worn slots and expect 601 to 605 in turn, so a slot tied to the wrong
// piece fails. Rows 81 to 85 send ditu_change with 0 to 4, and the sixth value, 5, belongs to row
// 90, away from the others. Rows 0, 1, 18, 55, 64, 93, 97 and 107 rely on input fields being left
// empty: typing into them in the state would change the outcome from a notice to something else.
// Rows 46 to 49 sit on panel 50, which nothing opens by itself here, so their state shows it
// first.
inline constexpr ControlCase arry_button_cases[] = {
    {"arry_button 0", "notice 账号或者密码不为空", "show arry_image 1"},
    {"arry_button 1", "notice 账号或者密码不为空", "show arry_image 1"},
    {"arry_button 2", "hide self"},
    {"arry_button 3", "send jinru_room"},
    {"arry_button 11", "hide self; show arry_image 4; hide arry_image 3"},
    {"arry_button 13", "show arry_button 12; send get_baodi"},
    {"arry_button 17", "send shiyong_guoshi"},
    {"arry_button 18", "notice 数量不能为0"},
    {"arry_button 20", "send get_jiaoyi|0"},
    {"arry_button 21", "send get_jiaoyi|1"},
    {"arry_button 22", "send get_jiaoyi|2"},
    {"arry_button 23", "show arry_button 24; send get_jiaoyi2|0|0"},
    {"arry_button 24", "hide self"},
    {"arry_button 25", "show arry_button 26; send youjian_get|"},
    {"arry_button 26", "hide self"},
    {"arry_button 27", "notice 没有要领取的邮件"},
    {"arry_button 28", "show arry_button 106; send get_jieyu"},
    {"arry_button 30", "send get_paihang|0"},
    {"arry_button 31", "send get_paihang|1"},
    {"arry_button 32", "send get_paihang|2"},
    {"arry_button 35", "show arry_button 41"},
    {"arry_button 36", "show arry_button 41"},
    {"arry_button 37", "show arry_button 41"},
    {"arry_button 40", "show arry_button 41"},
    {"arry_button 69", "show arry_button 41"},
    {"arry_button 38", "send qiehuan_shuxing|"},
    {"arry_button 39", "show arry_button 70; send get_shuxing"},
    {"arry_button 41", "hide self"},
    {"arry_button 42", "send chongzhgi", "tap arry_button 40"},
    {"arry_button 43", "silent; show arry_button 44; send get_ggt"},
    {"arry_button 44", "hide self"},
    {"arry_button 45", "silent; send ad_send", "recv get_ggt|3|1"},
    {"arry_button 46", "link", "show arry_button 50"},
    {"arry_button 47", "link", "show arry_button 50"},
    {"arry_button 48", "quit", "show arry_button 50"},
    {"arry_button 49", "silent; hide arry_button 50", "show arry_button 50"},
    {"arry_button 54", "hide self"},
    {"arry_button 55", "notice 设置的价格不对啊", one_piece},
    {"arry_button 56", "show arry_button2 83; send get_bianyi2|501", one_piece},
    {"arry_button 57", "send chuanxie|501", one_piece},
    {"arry_button 58", "send suoding|501", one_piece},
    {"arry_button 59", "send chushou|501", one_piece},
    {"arry_button 60", "send get_jiaoyi|0"},
    {"arry_button 61", "send get_jiaoyi2|0|0"},
    {"arry_button 62", "hide self"},
    {"arry_button 63", "nothing"},
    {"arry_button 64", "notice 设置的ID不为空"},
    {"arry_button 65", "show arry_button 66"},
    {"arry_button 66", "hide self"},
    {"arry_button 67", "nothing"},
    {"arry_button 70", "hide self"},
    {"arry_button 71", "nothing"},
    {"arry_button 72", "nothing"},
    {"arry_button 73", "send wuqiXq|601", worn_pieces},
    {"arry_button 74", "send wuqiXq|602", worn_pieces},
    {"arry_button 75", "send wuqiXq|603", worn_pieces},
    {"arry_button 76", "send wuqiXq|604", worn_pieces},
    {"arry_button 77", "send wuqiXq|605", worn_pieces},
    {"arry_button 78", "hide self"},
    {"arry_button 79", "show arry_button 78; send get_huishou"},
    {"arry_button 81", "send ditu_change|0"},
    {"arry_button 82", "send ditu_change|1"},
    {"arry_button 83", "send ditu_change|2"},
    {"arry_button 84", "send ditu_change|3"},
    {"arry_button 85", "send ditu_change|4"},
    {"arry_button 86", "hide self"},
    {"arry_button 87", "show arry_button 86"},
    {"arry_button 88", "nothing"},
    {"arry_button 89", "nothing"},
    {"arry_button 90", "send ditu_change|5"},
    {"arry_button 92", "send wodeshangjia"},
    {"arry_button 93", "notice 聊天内容不能为空啊1!"},
    {"arry_button 94", "send fenxiang|501", one_piece},
    {"arry_button 97", "notice 内容不能为空啊!"},
    {"arry_button 95", "show arry_button 96; send get_huiyuan"},
    {"arry_button 96", "hide self"},
    {"arry_button 98", "show arry_button 99; send get_chengjiu|0"},
    {"arry_button 99", "hide self"},
    {"arry_button 106", "hide self"},
    {"arry_button 107", "notice 不能为空"},
    {"arry_button 108", "silent"},
    {"arry_button 109", "silent"},
    {"arry_button 110", "silent"},
    {"arry_button 111", "silent"},
    {"arry_button 112", "silent"},
    {"arry_button 115", "nothing"},
};

// Controls reached through a picture or a toggle. The number sent follows from the position:
// arry_image 30 to 34 send xj_chakan with 0 to 4, and the five buttons inside arry_image 13 send
// their own index as the last field. The two buttons in arry_image 22 send get_cheng with 0 in the
// first field and their index in the second, whereas the get_cheng rows of arry_button2 vary the
// first and keep the second at 0. The toggles send their index without a click sound.
inline constexpr ControlCase other_cases[] = {
    {"arry_image 30 button 0", "send xj_chakan|0"},
    {"arry_image 31 button 0", "send xj_chakan|1"},
    {"arry_image 32 button 0", "send xj_chakan|2"},
    {"arry_image 33 button 0", "send xj_chakan|3"},
    {"arry_image 34 button 0", "send xj_chakan|4"},
    {"arry_image 13 button 0", "send get_jiaoyi2|0|0"},
    {"arry_image 13 button 1", "send get_jiaoyi2|0|1"},
    {"arry_image 13 button 2", "send get_jiaoyi2|0|2"},
    {"arry_image 13 button 3", "send get_jiaoyi2|0|3"},
    {"arry_image 13 button 4", "send get_jiaoyi2|0|4"},
    {"arry_image 22 button 0", "silent; send get_cheng|0|0"},
    {"arry_image 22 button 1", "silent; send get_cheng|0|1"},
    {"arry_toggle 0", "silent; send zidong_huishou|0"},
    {"arry_toggle 1", "silent; send zidong_huishou|1"},
    {"arry_toggle 2", "silent; send zidong_huishou|2"},
};

// Some lists have rows from the start and need no state; others get content only from a received
// line, which is why wupin, jy_wupin and kuang do nothing when tapped here, while the arry_button2
// rows fill the first two before tapping them. For the room row, tapping entry 2 of
// list_button_xzfj and receiving two rooms makes row 1 the second room, and the request carries
// both numbers: get_roomxq|2|1. The pifu row expects 5, the id in the received record, not the row
// number 0. The shengxing row needs three records beginning with 3 and two taps before its list
// can be tapped.
inline constexpr ControlCase generated_row_cases[] = {
    {"list_button_xzfj 3", "send get_room|3"},
    {"list_image_room 1 button 0", "send get_roomxq|2|1", "tap list_button_xzfj 2; recv get_room|4[2|0[5"},
    {"list_button_tian 2", "send get_tian|2"},
    {"list_button_wqxz 4", "send get_jiaoyi2|4"},
    {"list_button_rizhi 0", "nothing"},
    {"list_button_wupin 0", "nothing"},
    {"list_button_jy_wupin 0", "nothing"},
    {"list_button_shenqi 5", "send get_shenqi_xq|5"},
    {"list_button_kuang 0", "nothing"},
    {"list_button_fabao 2", "send get_fabao_xq|2"},
    {"list_button_pifu 0", "send pifu_dianji|5", "recv get_pifu|5[云纹[0"},
    {"list_button_juese 0", "show arry_button4 6", two_heroes},
    {"list_button_shengxing 0", "nothing", "recv get_juese|3[1[11|3[1[12|3[1[13; tap list_button_juese 0 button 1; tap arry_button4 1"},
};

// Controls the feature issues added beside the map: the battle log, the battle pace, the
// while-you-were-away panel, the ready timers with their notification switches, the
// chest rules' dry run and the undo bin.
inline constexpr ControlCase addition_cases[] = {
    {"arry_button 10", "show arry_button 14"},
    {"arry_button 14", "hide self"},
    {"arry_button 15", "send bat_sudu|2"},
    {"arry_button 16", "hide self"},
    {"arry_button 80", "show arry_button 91"},
    {"arry_button 91", "hide self"},
    {"arry_button 113", "show arry_button 114"},
    {"arry_button 114", "hide self"},
    {"arry_button 116", "show arry_button 117; send get_fangqi"},
    {"arry_button 117", "hide self"},
    {"arry_button 118", "send quhui_fabao|11", six_discards},
    {"arry_button 119", "send quhui_fabao|12", six_discards},
    {"arry_button 120", "send quhui_fabao|13", six_discards},
    {"arry_button 121", "send quhui_fabao|14", six_discards},
    {"arry_button 122", "send quhui_fabao|15", six_discards},
    {"arry_button 123", "send quhui_fabao|16", six_discards},
    {"arry_button 125", "send ditu_change|2", "recv ditu_change|0; recv level|11"},
    {"arry_toggle 3", "nothing"},
    {"arry_toggle 4", "nothing"},
    {"arry_toggle 5", "nothing"},
};

// The single entry point to the cases: an array that is not listed here is not reached through it,
// however complete its rows are. A new group therefore needs both its array above and an entry in
// this list. All seven case arrays are listed, and each converts to a span that carries its own
// length. The additions stand apart from the arry_button and arry_toggle rows they extend, so one
// control array may be spread over more than one table.
inline constexpr ControlTable control_tables[] = {
    {"arry_button4", arry_button4_cases}, {"arry_button3", arry_button3_cases},
    {"arry_button2", arry_button2_cases}, {"arry_button", arry_button_cases},
    {"other controls", other_cases},      {"generated rows", generated_row_cases},
    {"additions of the feature issues", addition_cases},
};


}  // namespace pq::headless
