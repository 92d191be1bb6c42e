#pragma once

#include <string>
#include <vector>

#include "engine/node.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::economy::skins {

class SkinSlots;

/// Discarding: the selected skin's entries of one attribute kind, a row each; a row's
/// button drops that entry. The request names the entry by its place in the list.
class SkinDiscard {
public:
    static constexpr int kind_count = 5;
    static constexpr std::string_view discarded = "放弃成功.";

    SkinDiscard(app::denglu& controller, SkinSlots& slots);

    int int_fangqi = 0;                        ///< the kind listed last, 0 speed to 4 defence
    std::vector<engine::Node*> list_image_fangqi;  ///< the rows of the panel shown

    /// Asks for the selected skin's entries of kind `k`.
    void fangqi_get(int k);
    /// Row `k`: drops entry k of the kind listed.
    void fangqi_send(int k);

    /// Part 1: the entries, separated by `]`, possibly none; the panel opens.
    void entries(const net::Parts& parts);
    void done(const net::Parts& parts);

private:
    app::denglu& controller_;
    SkinSlots& slots_;
};

}  // namespace pq::economy::skins
