#include "scene_fixture.hpp"

#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/node.hpp"

namespace pq::app::test_support {

namespace {

/// Stands in for a behaviour another module defines; it keeps its kind and does nothing.
class StandIn : public engine::Behaviour {
public:
    explicit StandIn(std::string kind) : kind_(std::move(kind)) {}
    std::string_view type() const override { return kind_; }
    std::unique_ptr<engine::Behaviour> clone() const override { return std::make_unique<StandIn>(kind_); }
    void attach(engine::Node& owner, engine::Clock&) override { owner_ = &owner; }

private:
    std::string kind_;
};

constexpr std::string_view stand_in_kinds[] = {"text_dis", "CameraShaker", "CoinEffect", "FlyControl",
                                               "UICustomTextGradient", "sh_pp2", "hong_bai", "jianyin", "dead"};

}  // namespace

SceneFixture::SceneFixture(const std::string& name) {
    for (std::string_view kind : stand_in_kinds) {
        // The captured view points at a string literal, so it stays valid when the loader calls
        // this after the loop.
        behaviours_.add(std::string(kind),
                        [kind](const nlohmann::json&) { return std::make_unique<StandIn>(std::string(kind)); });
    }
    const engine::SceneLoader loader(std::string(PQ_ASSET_DIR) + "/scenes", behaviours_);
    scene_ = loader.load(name, clock_);
}

void show_alone(engine::Scene& scene, engine::Node& node) {
    // Hiding must come first: the loop below then reopens the node's own panel, which this line
    // has just hidden with the others.
    for (const auto& panel : scene.root().children()) panel->group = engine::CanvasGroup{0.0f, false, false};
    for (engine::Node* n = &node; n != nullptr && n != &scene.root(); n = n->parent())
        n->group = engine::CanvasGroup{};
}

}  // namespace pq::app::test_support
