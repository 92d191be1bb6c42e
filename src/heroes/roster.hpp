#pragma once

#include <string_view>
#include <vector>

#include "model/records.hpp"
#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

/// The roster: a row per hero (portrait, name, element, stars, formation mark), one
/// hero's detail with what its stars give, and putting a hero into a formation. The
/// conversion asked from the detail is answered here; star-up is a module of its own.
class Roster {
public:
    static constexpr std::string_view formation_one = "一阵";
    static constexpr std::string_view formation_two = "二阵";
    static constexpr std::string_view not_lined_up = "上阵";
    static constexpr std::string_view conversion_failed = "转换失败";
    static constexpr std::string_view converted = "转换成功";

    explicit Roster(app::denglu& controller);

    std::vector<model::juese> list_juese;
    int juese_int = 0;  ///< the hero viewed or raised; checked against the roster at each use

    /// The hero at roster index k, or null outside the roster.
    const model::juese* hero(int k) const;

    void get_juese(const net::Parts& parts);
    void shangzheng(const net::Parts& parts);
    void zhuanhuang_send(const net::Parts& parts);

    /// Row k's own button: the hero's detail.
    void open_detail(int k);
    /// Fills the detail panel with hero k.
    void chushi_juese_xq(int k);
    /// Row k's third button: puts hero k into a formation.
    void line_up(int k);

private:
    void draw_rows();

    app::denglu& controller_;
};

/// What a hero's stars add to its five attributes, in percent: T = s(s + 1) / 2 for
/// s = xingxing + 1 stars, 0 below grade 0.
long long star_bonus(const model::juese& hero);

}  // namespace pq::heroes
