#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/text_map.hpp"
#include "server/context.hpp"
#include "server/ids.hpp"

namespace pq::server {

/// Who may run a command, which also fixes how its request ends.
enum class Access {
    sign_in,  ///< login, zhuce, login2: own fields, then the client version; no session pair
    anyone,   ///< own fields, then a session pair that is not checked (the heartbeat)
    player,   ///< own fields, then the session pair of the player signed in on this connection
};

/// A request as its handler sees it, after the gate has checked it.
struct Request {
    std::span<const std::string_view> fields;  ///< the command's own fields only
    PlayerId player = 0;                       ///< the checked player, for Access::player
};

using Handler = std::function<void(Context&, const Request&)>;

struct Command {
    std::string word;
    int min_fields = 0;  ///< own fields, not counting the trailing version or pair
    int max_fields = 0;
    Access access = Access::player;
    Handler handler;
    /// The handler may run again whole when it loses a write conflict (see
    /// `Database::retry_conflicts`): until its change commits it keeps nothing but in the
    /// database and in its replies. Such commands wait only for writers of the rows they
    /// touch; the others write with the world to themselves.
    bool repeatable = false;
};

/// The one table from command word to handler. Each feature adds its commands.
class CommandTable {
public:
    /// Throws std::logic_error for a word added twice.
    void add(Command command);
    const Command* find(std::string_view word) const;
    /// Every command word, in order: what a fuzzer or a help text walks.
    std::vector<std::string_view> words() const;

private:
    net::TextMap<Command> commands_;
};

}  // namespace pq::server
