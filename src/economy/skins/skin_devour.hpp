#pragma once

#include <vector>

#include "engine/node.hpp"
#include "model/records.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::skins {

class SkinSlots;

/// Devouring: the skins the selected one can swallow, a row each; the survivor inherits
/// a share of the victim's attributes and the victim is gone.
class SkinDevour {
public:
    SkinDevour(app::denglu& controller, SkinSlots& slots);

    std::vector<model::pifu> list_pifu_tunshi;         ///< the candidates, id and name
    std::vector<engine::Node*> list_image_pf_tunshi;  ///< their rows

    /// Row `k`: the selected skin devours candidate k.
    void tunshi_send(int k);

    /// Parts 1 to last: one candidate each, id [ name; the panel opens.
    void pifu_tunshi(const net::Parts& parts);
    /// Part 1 the share inherited, in percent.
    void devoured(const net::Parts& parts);

private:
    app::denglu& controller_;
    SkinSlots& slots_;
};

}  // namespace pq::economy::skins
