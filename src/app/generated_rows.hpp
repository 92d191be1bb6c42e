#pragma once

namespace pq::app {

class denglu;

/// The rows start-up makes once: each a copy of a template placed as the last child of
/// its container, appended to its list, given its first caption, and wired so that a tap
/// hands its row index to the list's row action (when a feature has given one). Then the
/// nine fighter slots of the battlefield, at their fixed spots.
class GeneratedRows {
public:
    explicit GeneratedRows(denglu& controller) : controller_(controller) {}

    /// The rows of every list, from their templates.
    void build_rows();
    /// The nine fighter slots of the battlefield.
    void build_battle_slots();

private:
    denglu& controller_;
};

}  // namespace pq::app
