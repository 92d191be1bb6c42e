#pragma once

#include <string_view>

namespace pq::app {

class denglu;

/// The small controls that need no feature: the two guides, the quit buttons, the link to
/// the chosen region's player group, and the two buttons of features still to come.
class HelpAndExit {
public:
    static constexpr std::string_view not_built = "此功能还未做";
    static constexpr std::string_view next_update = "等下次更新";

    explicit HelpAndExit(denglu& controller);

    /// Puts guide `k` (0 skins, 1 mines) into the guide panel and shows it.
    void show_guide(int k);
    /// Opens the player group of the chosen region; nothing for a region outside the table.
    void open_player_group();

private:
    denglu& controller_;
};

}  // namespace pq::app
