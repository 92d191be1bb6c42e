#pragma once

namespace pq::app {
class denglu;
}

namespace pq::battle {

/// Once start-up has built the nine fighter slots, checks that each has everything the
/// playback writes, so a broken slot template fails start-up naming the slot instead of
/// failing in the middle of a battle.
class SlotCheck {
public:
    explicit SlotCheck(app::denglu& controller);
};

}  // namespace pq::battle
