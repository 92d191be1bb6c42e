/*
 * Compares declared controls with a scene and gathers a readable line for each failure instead of
 * stopping at the first.
 */
#include "engine/control_id.hpp"

#include "engine/scene.hpp"

namespace pq::engine {

namespace {

// Asks for index 0, 1, 2 and so on until the lookup gives null, so the count is the first index
// without a match.
std::size_t count_in(Node& node, auto Node::*lookup) {
    std::size_t n = 0;
    while ((node.*lookup)(n) != nullptr) ++n;
    return n;
}

}  // namespace

std::vector<std::string> check_controls(Scene& scene, std::span<const ControlId* const> declared) {
    std::vector<std::string> failures;
    for (const ControlId* id : declared) {
        Node* node = scene.find(id->control);
        const std::string who = std::string(id->name) + " (" + to_string(id->control) + ")";
        if (node == nullptr) {
            failures.push_back(who + ": not in the scene");
            // Without a node there is nothing to count, so a missing control gives a single line.
            continue;
        }
        auto expect = [&](std::size_t have, std::uint8_t need, const char* what) {
            // Needs are minimums: 3 labels satisfy a need of 1, while 1 label against a need of 2
            // is reported.
            if (have < need)
                failures.push_back(who + ": needs " + std::to_string(need) + " " + what + " inside, has " +
                                   std::to_string(have));
        };
        expect(count_in(*node, &Node::text_in), id->needs.texts, "text labels");
        expect(count_in(*node, &Node::image_in), id->needs.images, "images");
        expect(count_in(*node, &Node::button_in), id->needs.buttons, "buttons");
        expect(count_in(*node, &Node::input_in), id->needs.inputs, "input fields");
    }
    return failures;
}

}  // namespace pq::engine
