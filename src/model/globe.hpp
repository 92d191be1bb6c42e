#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "model/battle_records.hpp"
#include "model/bonus_tables.hpp"
#include "model/guide_texts.hpp"
#include "model/name_tables.hpp"

namespace pq::engine {
class Node;
}

namespace pq::model {

/// What outlives a single panel of the game screen: who is signed in, the session pair
/// every request carries, the advertising hand-off, the auto-play thresholds, the logs,
/// a few shared control lists, and the name tables.
///
/// The game screen holds one of these and hands it to every feature, so a test can make a
/// fresh one. Members are declared, and therefore initialised, in the game's own start-up
/// order: first those that simply start empty, then `ad_int`, `int_rizhi`, the thresholds
/// and the lists, then the tables and the guides. The tables are constants composed at
/// compile time (read them as `globe::wuqi_name_sz[i]`, through `table_entry` when the
/// index comes from the server).
///
/// Only the main thread touches a globe, except `ad_int`, which the advertising callbacks
/// may write from their own thread.
struct globe {
    // --- session and identity; empty until sign-in -------------------------------------
    std::string name;      ///< account name of the last sign-in tap, for the relogin
    std::string password;  ///< password of the last sign-in tap, for the relogin
    std::string username;  ///< the player's display name, from the login reply
    std::string storeid;   ///< the player's identifier at the game store
    std::string sjs;       ///< first session field, second to last in every request
    std::string szzz;      ///< second session field, last in every request

    // --- advertising hand-off -----------------------------------------------------------
    bool ad_set_up = false;   ///< the advertising service has been set up
    std::string ad_string;    ///< which reward the pending video pays: "qiandao" or "yuanzheng"

    // --- from here on, in the order the game initialises them --------------------------
    /// -1 nothing pending, 1 video requested, 2 loaded and waiting to be shown,
    /// 3 watched and waiting to be claimed.
    std::atomic<int> ad_int{-1};
    int int_rizhi = 0;  ///< which log the log panel shows: 0 activity, 1 chat

    // Auto-play thresholds, saved and loaded with the preferences.
    int sz_atk = 8;
    int sz_hp = 8;
    int sz_sudu = 8;
    int sz_mat = 8;
    int sz_def = 8;
    int sz_mianshang = 8;
    int sz_fabao = 8;
    int sz_fanji = 8;
    int sz_bx = 8;
    int sz_fq = 8;

    // Logs and shared control lists; the owners trim them, nothing replaces them.
    std::vector<ss_bat_log> battle_ss_log;  ///< the action waiting to be taken into play
    std::vector<std::string> rizhi;         ///< activity log lines
    std::vector<std::string> liaotian;      ///< chat lines
    std::vector<int> lt_id;                 ///< per chat line: the shared equipment id, or -1
    std::vector<int> jy_id;                 ///< per chat line: the shared item offer id, or -1
    std::vector<engine::Node*> list_text;   ///< text controls the room view blanks
    std::vector<engine::Node*> list_battle;            ///< the current battle's unit slots
    std::vector<engine::Node*> list_baoxiang;          ///< the chest comparison panel
    std::vector<engine::Node*> list_button_rizhi;      ///< rows of the log view
    std::vector<engine::Node*> list_button_rizhi_dis;  ///< rows of the second log view

    // Name tables.
    static constexpr const auto& wuqi_name_sz = tables::wuqi_name_sz;
    static constexpr const auto& wuqi_pic_sz = tables::wuqi_pic_sz;
    static constexpr const auto& wuqi_name1_sz = tables::wuqi_name1_sz;
    static constexpr const auto& juese_name_sz = tables::juese_name_sz;
    static constexpr const auto& juese_jineng_sz = tables::juese_jineng_sz;
    static constexpr const auto& bianyi_sz = tables::bianyi_sz;
    static constexpr const auto& wupin_name_sz = tables::wupin_name_sz;
    static constexpr const auto& wupin_shuoming_sz = tables::wupin_shuoming_sz;
    static constexpr const auto& shenqi_name_sz = tables::shenqi_name_sz;
    static constexpr const auto& shenqi_shuxing_sz = tables::shenqi_shuxing_sz;
    static constexpr const auto& baoxiang_texiao_sz = tables::baoxiang_texiao_sz;
    static constexpr const auto& xianjian_sz = tables::xianjian_sz;

    // Guide pieces, then the guides whole.
    static constexpr const auto& pfustr = tables::pfustr;
    static constexpr const auto& pfustr2 = tables::pfustr2;
    static constexpr const auto& pfustr3 = tables::pfustr3;
    static constexpr const auto& kuangstr = tables::kuangstr;
    static constexpr const auto& kuangstr1 = tables::kuangstr1;
    static constexpr const auto& gonglve_sz = tables::gonglve_sz;
};

}  // namespace pq::model
