/*
 * Clears `zt` on the attached node's animator, if it has one.
 */
#include "ui/effects/chufa.hpp"

#include "engine/node.hpp"

namespace pq::ui::effects {

void chufa::ceshi() {
    if (ainm != nullptr && ainm->animator) ainm->animator->zt = 0;
}

}  // namespace pq::ui::effects
