/*
 * Appends to the activity and chat logs and trims each from the front, so index 0 is the oldest
 * line kept.
 */
#include "economy/log_rules.hpp"

#include <utility>
#include <vector>

namespace pq::economy {

namespace {

template <class T>
void append_keeping_newest(std::vector<T>& log, T entry, std::size_t limit) {
    log.push_back(std::move(entry));
    // Erases all but the last limit entries: with a limit of 14 and 15 entries, begin up to end -
    // 14 is just the first.
    if (log.size() > limit) log.erase(log.begin(), log.end() - static_cast<std::ptrdiff_t>(limit));
}

}  // namespace

void add_activity_line(model::globe& globe, std::string line) {
    append_keeping_newest(globe.rizhi, std::move(line), activity_log_lines);
}

void add_chat_line(model::globe& globe, std::string line, int shared_equipment, int item_listing) {
    append_keeping_newest(globe.lt_id, shared_equipment, chat_log_lines);
    append_keeping_newest(globe.jy_id, item_listing, chat_log_lines);
    append_keeping_newest(globe.liaotian, std::move(line), chat_log_lines);
}

}  // namespace pq::economy
