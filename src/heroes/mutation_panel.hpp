#pragma once

#include <string_view>

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

class EquipmentList;

/// Refining the selected piece's mutation: the panel shows the mutation it has and the
/// last refining's result; refining again rolls a new result and may change the piece's
/// binding, replacing takes the result.
class MutationPanel {
public:
    static constexpr std::string_view mutated = "洗练成功,变异出啦";
    static constexpr std::string_view not_mutated = "洗练成功,未出变异";
    static constexpr std::string_view replaced = "替换成功";

    MutationPanel(app::denglu& controller, EquipmentList& equipment);

    void get_bianyi2(const net::Parts& parts);
    void xilian(const net::Parts& parts);
    void tihuan(const net::Parts& parts);

private:
    app::denglu& controller_;
    EquipmentList& equipment_;
};

}  // namespace pq::heroes
