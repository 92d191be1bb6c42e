#pragma once

#include <functional>
#include <string>
#include <vector>

#include "server/admin/admin_protocol.hpp"
#include "server/ids.hpp"
#include "server/reply.hpp"
#include "server/services.hpp"

namespace pq::server::admin {

/// A player signed in somewhere in the world, and where.
struct Presence {
    PlayerId player = 0;
    std::string where;  ///< the server holding the sign-in, as "host:port"
};

/// What the desk needs of the servers of the world beyond the database.
struct World {
    /// Calls back once with every player signed in on every server that answered.
    std::function<void(std::function<void(std::vector<Presence>)>)> roll_call;
    /// Ends the player's sessions on every server, `last` being the final line they get.
    std::function<void(PlayerId, const Reply& last)> kick;
};

/// Carries out the operators' requests: reads, and every action in one transaction with
/// its audit line, telling the players concerned once it has committed.
class Desk {
public:
    Desk(Services& services, World world);

    /// Answers `request` from the OS user `operator_name` through `done`, at once or once
    /// the servers of the world have answered. Never throws: a failure is an answer.
    void handle(const Request& request, const std::string& operator_name, std::function<void(Answer)> done);

    /// The commands with their arguments, for the tool's help.
    static std::string_view usage();

private:
    struct Call;
    void dispatch(const Call& call);

    void players(const Call& call);
    void show(const Call& call);
    void kick(const Call& call);
    void restrict(const Call& call, RestrictionKind kind);
    void lift(const Call& call, RestrictionKind kind);
    void announce(const Call& call);
    void grant(const Call& call);
    void audit(const Call& call);

    Services& services_;
    World world_;
};

}  // namespace pq::server::admin
