/*
 * Turns the node tree of one control into a JSON object. A single depth-first walk collects the
 * texts, the images and the first input field and toggle, and the report is then built from that
 * collection, while the shown state and the opacity are read from the node itself. The ordered
 * JSON type keeps the keys in the order they are added.
 */
#include "headless/control_report.hpp"

#include "headless/json_lines.hpp"
#include "net/utf8.hpp"
#include "ui/visibility.hpp"

namespace pq::headless {

namespace {

using json = nlohmann::ordered_json;

/// Shown once a character, as many dots as the field draws.
constexpr std::string_view password_dot = "\u2022";

std::string masked(std::string_view text) {
    std::string out;
    for (std::size_t i = net::utf8_length(text); i > 0; --i) out += password_dot;
    return out;
}

json image_report(const engine::Image& image) {
    const engine::Color& c = image.color;
    return {{"sprite", image.sprite},
            {"fill", json_number(image.fill_amount)},
            {"color", {json_number(c.r), json_number(c.g), json_number(c.b), json_number(c.a)}}};
}

struct Contents {
    json texts = json::array();
    json images = json::array();
    const engine::InputField* input = nullptr;
    const engine::Toggle* toggle = nullptr;

    void collect(const engine::Node& node) {
        if (node.text) texts.push_back(node.text->text);
        if (node.image) images.push_back(image_report(*node.image));
        // A node is visited before its children and the first match is kept, so a control with its
        // own field wins over one nested deeper.
        if (node.input && !input) input = &*node.input;
        if (node.toggle && !toggle) toggle = &*node.toggle;
        for (const auto& child : node.children()) collect(*child);
    }
};

}  // namespace

json control_report(engine::Control control, engine::Node& node) { return control_report(engine::to_string(control), node); }

json control_report(std::string label, engine::Node& node) {
    Contents contents;
    contents.collect(node);
    json report = {
        {"control", std::move(label)},
        {"shown", ui::is_shown(node)},
        {"opacity", json_number(node.effective_opacity())},
        {"texts", std::move(contents.texts)},
        {"images", std::move(contents.images)},
    };
    if (const engine::InputField* input = contents.input) {
        // A password of three characters becomes three dots, however many bytes those characters
        // take in UTF-8.
        report["text"] = input->password ? masked(input->text) : input->text;
        report["readonly"] = input->read_only;
        if (input->password) report["password"] = true;
    }
    if (contents.toggle) report["on"] = contents.toggle->is_on();
    return report;
}

}  // namespace pq::headless
