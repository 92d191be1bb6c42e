#pragma once

#include <string_view>
#include <vector>

#include "engine/node.hpp"
#include "engine/scene.hpp"

namespace pq::ui {

/// The floating notices: one line that appears at the start point of the notice
/// container, rises, holds briefly and vanishes (text_dis drives each one).
///
/// Entries are pooled: a free entry (opacity exactly 0) is reused before a new copy of
/// the template is made, and the pool never shrinks, so its size is the largest number
/// of notices ever on screen at once. A visible notice is never overwritten.
class Notices {
public:
    /// Uses the scene's notice template and container (ui/ids.hpp).
    explicit Notices(engine::Scene& scene);

    /// Shows `str` as a notice, exactly as given.
    void text_dis_f(std::string_view str);

    /// Every entry ever made, oldest first; never shrinks.
    std::vector<engine::Node*> texts_list;

private:
    engine::Scene& scene_;
};

}  // namespace pq::ui
