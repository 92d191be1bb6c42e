/*
 * Keeps the activity log at a bounded length and redraws its two row lists, newest line first.
 */
#include "model/activity_log.hpp"

#include "engine/node.hpp"
#include "model/globe.hpp"

namespace pq::model {

namespace {

void draw_newest_first(const std::vector<std::string>& lines, const std::vector<engine::Node*>& rows) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
        engine::Text* label = rows[k]->text_in(0);
        if (label == nullptr) continue;
        label->text = k < lines.size() ? lines[lines.size() - 1 - k] : std::string();
    }
}

}  // namespace

void append_rizhi(globe& globe, std::string line) {
    globe.rizhi.push_back(std::move(line));
    if (globe.rizhi.size() > activity_log_lines) globe.rizhi.erase(globe.rizhi.begin());
    if (globe.int_rizhi != 0) return;
    draw_newest_first(globe.rizhi, globe.list_button_rizhi);
    draw_newest_first(globe.rizhi, globe.list_button_rizhi_dis);
}

}  // namespace pq::model
