#pragma once

namespace pq::app {

class denglu;

/// The ten auto-play settings: the shared integers of `globe` that the chest loop reads,
/// their copies in the preferences, and the settings panel that edits them.
class AutoPlaySettings {
public:
    static constexpr int default_threshold = 8;
    static constexpr int never = 10000;  ///< for the two countdowns: do not act by itself

    explicit AutoPlaySettings(denglu& controller);

    /// Loads the ten settings (storing the default of any that is missing), writes them
    /// into their fields and saves the preferences.
    void op_shezhi();

    /// Saves the ten settings from their fields. A field that is not a whole number ends
    /// it there with an error: the settings before it are already changed (in memory and
    /// in the store), the rest keep their values and nothing is saved to disk.
    void sa_shezhi();

    /// Turns the automatic opening and discarding off for this run only.
    void guanbi_ziddong();

private:
    denglu& controller_;
};

}  // namespace pq::app
