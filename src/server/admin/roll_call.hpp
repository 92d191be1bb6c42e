#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/admin/admin_desk.hpp"

namespace asio {
class io_context;
}

namespace pq::server::admin {

/// Who is signed in across a world of several servers: a roll call goes out through the
/// relay, every server answers with its players, and what has come back within a short
/// wait is the list. A server that does not answer in time is missing from it.
class RollCalls {
public:
    RollCalls(asio::io_context& io, std::chrono::milliseconds wait);
    ~RollCalls();

    /// Starts a roll call: `here` is this server's own answer, `ask` sends the call's text
    /// to the others, `done` gets every answer once the wait is over.
    void open(std::vector<Presence> here, const std::function<void(const std::string&)>& ask,
              std::function<void(std::vector<Presence>)> done);

    /// Another server's answer (`answer_text`); one to no open call of ours is ignored.
    void heard(const std::string& answer);

    /// This server's answer to the call `asked`: its players, held at `where`.
    static std::string answer_text(const std::string& asked, const std::string& where,
                                   const std::vector<PlayerId>& players);

private:
    struct Open;
    asio::io_context& io_;
    const std::chrono::milliseconds wait_;
    std::unordered_map<std::string, std::shared_ptr<Open>> open_;
};

}  // namespace pq::server::admin
