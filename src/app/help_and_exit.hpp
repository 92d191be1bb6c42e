#pragma once

namespace pq::app {

class denglu;

/// The small controls of the settings screen that need no feature: the two guides, the
/// quit buttons and the link to the chosen region's player group.
class HelpAndExit {
public:
    explicit HelpAndExit(denglu& controller);

    /// Puts guide `k` (0 skins, 1 mines) into the guide panel and shows it.
    void show_guide(int k);
    /// Opens the player group of the chosen region; nothing for a region outside the table.
    void open_player_group();

private:
    denglu& controller_;
};

}  // namespace pq::app
