/*
 * Lists mail and claims the first one through two round trips. Opening the panel requests a
 * listing, whose reply rebuilds list_image_youjian and list_youjian_id side by side, one entry of
 * each per mail. Claiming sends the front id of the last listing received, so it depends on that
 * reply having arrived.
 */
#include "economy/mailbox.hpp"

#include <string>

#include "app/denglu.hpp"
#include "economy/ids.hpp"
#include "net/request.hpp"
#include "net/wire.hpp"
#include "ui/empty_note.hpp"
#include "ui/parts_of.hpp"
#include "ui/visibility.hpp"

namespace pq::economy {

Mailbox::Mailbox(app::denglu& controller) : controller_(controller) {
    controller_.name_row_list("list_image_youjian", list_image_youjian);
    controller_.wiring.at(app::WiringStep::arry_button, [this] {
        controller_.on_click(mail_button, [this] {
            ui::Xianshi_dis(controller_.at(mailbox_panel), 1);
            controller_.send(net::Request("youjian_get").empty().with_session(controller_.session()));
        });
        controller_.on_click(mailbox_panel, [this] { ui::Xianshi_dis(controller_.at(mailbox_panel), 0); });
        controller_.on_click(claim_mail_button, [this] { lingqu_youjian(); });
    });
    controller_.on_reply("youjian_get", [this](const net::Parts& parts) { youjian_get(parts); });
    controller_.on_reply("lingqu_youjian", [this](const net::Parts& parts) { lingqu_youjian(parts); });
}

void Mailbox::lingqu_youjian() {
    // Calling front() on an empty vector is undefined, so this check must come first; it also
    // covers a claim made before a listing has come.
    if (list_youjian_id.empty()) {
        controller_.text_dis_f(nothing_to_claim);
        return;
    }
    controller_.send(net::Request("lingqu_youjian").number(list_youjian_id.front()).with_session(controller_.session()));
}

void Mailbox::youjian_get(const net::Parts& parts) {
    // The row pointers are dropped before destroy_children ends the nodes they point to.
    list_image_youjian.clear();
    list_youjian_id.clear();
    engine::Node& container = controller_.at(mail_rows);
    container.destroy_children();
    // Part 0 is not a mail, so a reply of one part or fewer means an empty mailbox.
    ui::show_empty_note(controller_.at(mailbox_panel), parts.size() <= 1);
    for (std::size_t k = 1; k < parts.size(); ++k) {
        // Read whole before the row is made, so the rows and the ids stay paired.
        const net::Parts mail(parts.at(k), net::pair_separator, "field");
        // A part such as 12^Hello gives id 12 and title Hello.
        const int id = mail.integer(0);
        std::string title(mail.at(1));
        engine::Node& row = container.add_child(controller_.at(mail_row_template).clone());
        list_image_youjian.push_back(&row);
        ui::set_label(row, 0, std::move(title));
        list_youjian_id.push_back(id);
    }
}

void Mailbox::lingqu_youjian(const net::Parts&) { controller_.text_dis_f(claimed); }

}  // namespace pq::economy
