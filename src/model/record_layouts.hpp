#pragma once

#include "model/battle_records.hpp"
#include "model/records.hpp"
#include "model/wire_layout.hpp"

// How each record travels: its fields in this order. The order is the server's and is not
// always the order of the fields in the record.
namespace pq::model {

// Inside one reply part, joined by '['.
inline constexpr auto wuqi_wire = wire_layout(
    "wuqi", field("id", &wuqi::id), field("level", &wuqi::level), field("suo", &wuqi::suo),
    field("shiyong", &wuqi::shiyong), field("pz", &wuqi::pz), field("wid", &wuqi::wid),
    field("bangding", &wuqi::bangding), field("qianghua", &wuqi::qianghua));

inline constexpr auto wupin_wire = wire_layout(
    "wupin", field("id", &wupin::id), field("wid", &wupin::wid), field("count", &wupin::count),
    field("bangding", &wupin::bangding), field("jcount", &wupin::jcount),
    field("jiage", &wupin::jiage));

inline constexpr auto wupin_jy_wire = wire_layout(
    "wupin_jy", field("id", &wupin_jy::id), field("wid", &wupin_jy::wid),
    field("jcount", &wupin_jy::jcount), field("jiage", &wupin_jy::jiage),
    field("aid", &wupin_jy::aid));

// Kind first, identifier last.
inline constexpr auto juese_wire = wire_layout(
    "juese", field("jid", &juese::jid), field("xingxing", &juese::xingxing),
    field("id", &juese::id));

inline constexpr auto pifu_wire = wire_layout(
    "pifu", field("id", &pifu::id), field("pname", &pifu::pname), field("shiyong", &pifu::shiyong));

// The skins offered for devouring travel without their wearer; shiyong stays 0.
inline constexpr auto pifu_short_wire =
    wire_layout("pifu", field("id", &pifu::id), field("pname", &pifu::pname));

inline constexpr auto tian_wire = wire_layout(
    "tian", field("id", &tian::id), field("name", &tian::name), field("pz", &tian::pz));

inline constexpr auto chengc_wire =
    wire_layout("chengc", field("id", &chengc::id), field("cname", &chengc::cname));

// One battle action: reply parts 1 and 2, then the six pieces of part 3 split on ']'.
inline constexpr auto ss_bat_log_wire = wire_layout(
    "ss_bat_log", field("subject", &ss_bat_log::subject), field("targer", &ss_bat_log::targer),
    field("sh", &ss_bat_log::sh), field("subject_bfb", &ss_bat_log::subject_bfb),
    field("target_bfb", &ss_bat_log::target_bfb), field("cri", &ss_bat_log::cri),
    field("rehp", &ss_bat_log::rehp), field("mat_sh", &ss_bat_log::mat_sh));

}  // namespace pq::model
