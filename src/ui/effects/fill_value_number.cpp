/*
 * Keeps a label in step with an image's fill by polling it each frame. `Update` finds the target
 * by name if no pointer was set, then writes the rounded percentage.
 */
#include "ui/effects/fill_value_number.hpp"

#include <cmath>

#include "engine/node.hpp"
#include "net/wire.hpp"

namespace pq::ui::effects {

std::string fill_percent(float fill_amount) {
    // Halves round away from zero, so 0.125 gives 13. Nothing is clamped: a fill of 1.2 gives 120.
    return net::render_int(static_cast<long long>(std::lround(static_cast<double>(fill_amount) * 100.0)));
}

std::unique_ptr<engine::Behaviour> FillValueNumber::clone() const {
    auto copy = std::make_unique<FillValueNumber>();
    copy->TargetImage = TargetImage;
    copy->target_name = target_name;
    return copy;
}

void FillValueNumber::attach(engine::Node&, engine::Clock& clock) {
    frame_ = clock.on_frame([this] { Update(); });
}

void FillValueNumber::Update() {
    engine::Node& node = *owner();
    // While the lookup gives null, it runs again on the next frame.
    if (TargetImage == nullptr && !target_name.empty()) {
        engine::Node* root = &node;
        while (root->parent() != nullptr) root = root->parent();
        TargetImage = root->find(target_name);
    }
    if (TargetImage == nullptr || !TargetImage->image || !node.text) return;  // the scene's to fix
    node.text->text = fill_percent(TargetImage->image->fill_amount);
}

}  // namespace pq::ui::effects
