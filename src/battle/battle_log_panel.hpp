#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pq::engine {
class Node;
}

namespace pq::app {
class denglu;
}

namespace pq::battle {

class BattleLog;

/// The battle log on screen: the last few battles, newest first, each under a heading
/// with its outcome, one row per line.
class BattleLogPanel {
public:
    static constexpr std::string_view running = "进行中";

    BattleLogPanel(app::denglu& controller, const BattleLog& log);

    /// Shows the panel with the log as it stands.
    void open();

    std::vector<engine::Node*> rows;  ///< the rows shown, top first

private:
    void add_row(std::string text);

    app::denglu& controller_;
    const BattleLog& log_;
};

}  // namespace pq::battle
