#pragma once

#include "net/parts.hpp"

namespace pq::app {
class denglu;
}

namespace pq::heroes {

/// The 39 divine artifacts: how many of each the player holds, one artifact's bonus and
/// recipe (its ingredients painted green, itself red-brown, the rest grey), its battles at
/// three difficulties and combining it. The artifact last tapped is the one every later
/// request is about.
class DivineArtifacts {
public:
    static constexpr int artifact_count = 39;

    explicit DivineArtifacts(app::denglu& controller);

    int int_shenqi = 0;  ///< the artifact last asked about

    /// Artifact button i: makes it the one asked about and asks for its recipe.
    void get_shenqi_xq(int i);
    /// A difficulty button: fights for the artifact asked about.
    void shenqi_bat(int difficulty);

    void get_shenqi(const net::Parts& parts);
    void get_shenqi_xq(const net::Parts& parts);
    void get_huoqu(const net::Parts& parts);
    void shenqi_bat(const net::Parts& parts);

private:
    /// Writes one ingredient on recipe label `label` and paints its button; an artifact
    /// number outside the table leaves both as they were.
    void show_ingredient(std::string_view ingredient, std::size_t label);

    app::denglu& controller_;
};

}  // namespace pq::heroes
