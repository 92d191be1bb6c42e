#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/ids.hpp"
#include "server/reply.hpp"
#include "server/server_log.hpp"
#include "server/storage/database.hpp"

namespace asio {
class io_context;
}

namespace pq::server {

/// How the servers of one world, sharing one PostgreSQL database, reach each other's
/// players: LISTEN/NOTIFY on a channel of the world's schema. A push for a player signed
/// in elsewhere, a line for everybody and a sign-in go out as notifications; each server
/// hands what it hears to its own sessions. Nothing here holds game state: that is rows.
///
/// Notifications reach every listener in the order they were sent, the sender included,
/// which is what decides between two sign-ins of one player on two servers. The newest
/// sign-in of each player is also a row, so a server that may have missed one (its relay
/// or its database session was lost a while) checks the players it holds against it.
class Relay {
public:
    struct Handlers {
        /// A reply for a player who may be signed in here.
        std::function<void(PlayerId, const Reply&)> deliver;
        /// A reply for every player signed in here.
        std::function<void(const Reply&)> deliver_to_all;
        /// The player signed in on another server after their sign-in here.
        std::function<void(PlayerId)> signed_in_elsewhere;
        /// The players whose sign-in this server holds now.
        std::function<std::vector<PlayerId>()> held;
        /// An operator ends the player's sessions here, `last` being the final line they get.
        std::function<void(PlayerId, const Reply& last)> kick = [](PlayerId, const Reply&) {};
        /// Another server's roll call; the answer goes back through `answer`.
        std::function<void(const std::string&)> asked = [](const std::string&) {};
        /// Another server's answer to a roll call.
        std::function<void(const std::string&)> answered = [](const std::string&) {};
    };

    /// The table of notifications too long to be one, migrated before the relay starts.
    static const Schema& schema();

    /// Connects to `url` (its own connection, beside the storage's) and listens on the
    /// event loop `io`, whose thread alone uses the relay.
    Relay(asio::io_context& io, const std::string& url, std::size_t max_reply_bytes, ServerLog& log,
          Handlers handlers);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    /// For a player signed in on no connection of this server.
    void deliver(PlayerId player, const Reply& reply);
    /// For the players of the other servers; this one's have it already.
    void deliver_to_all(const Reply& reply);
    /// This server has just signed the player in. Made while the relay is down, it is
    /// told once the relay is back.
    void signed_in(PlayerId player);
    /// Lets go (`signed_in_elsewhere`) of every player held here whose newest sign-in is
    /// on another server: after anything that may have missed a notification. The relay
    /// does it itself each time it is back.
    void recheck();

    /// Ends the player's sessions on the other servers.
    void kick(PlayerId player, const Reply& last);
    /// Asks the other servers who is signed in there; `text` names the roll call.
    void ask(const std::string& text);
    /// Answers another server's roll call.
    void answer(const std::string& text);

    /// Stops listening; nothing more is handed on.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pq::server
