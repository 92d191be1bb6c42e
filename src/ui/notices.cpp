#include "ui/notices.hpp"

#include "ui/ids.hpp"
#include "ui/text_dis.hpp"
#include "ui/visibility.hpp"

namespace pq::ui {

namespace {

// Index 0 is the entry's own text; the message is the label inside it.
constexpr std::size_t message_label = 1;

void set_message(engine::Node& entry, std::string_view str) {
    if (engine::Text* label = entry.text_in(message_label)) label->text = std::string(str);
}

}  // namespace

Notices::Notices(engine::Scene& scene) : scene_(scene) {}

void Notices::text_dis_f(std::string_view str) {
    for (engine::Node* entry : texts_list) {
        if (entry->canvas_group().opacity != 0.0f) continue;
        set_message(*entry, str);
        entry->position = NoticeTimeline::start;
        Xianshi_text_dis(*entry, 1);
        return;
    }
    // Every entry is in use: the pool grows by a copy of the template, which starts in the
    // template's own state (position, opacity and count come with it).
    engine::Node& container = scene_.at(ids::notice_container);
    engine::Node& entry = container.add_child(scene_.at(ids::notice_template).clone());
    set_message(entry, str);
    texts_list.push_back(&entry);
}

}  // namespace pq::ui
