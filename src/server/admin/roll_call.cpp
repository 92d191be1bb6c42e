/*
 * Collects who is signed in on several servers within a fixed wait. Opening a call stores the
 * local list under a random token and sends that token out; each answer that carries the token
 * adds its players to the same list; when the timer ends, the list goes to the callback. The
 * answer writer and the reader share one format: token, place and comma-separated ids, with tabs
 * between them.
 */
#include "server/admin/roll_call.hpp"

#include <asio.hpp>
#include <charconv>

#include "net/wire.hpp"
#include "server/session_pair.hpp"

namespace pq::server::admin {

struct RollCalls::Open {
    explicit Open(asio::io_context& io) : timer(io) {}
    asio::steady_timer timer;
    std::vector<Presence> present;
    std::function<void(std::vector<Presence>)> done;
};

RollCalls::RollCalls(asio::io_context& io, std::chrono::milliseconds wait) : io_(io), wait_(wait) {}

RollCalls::~RollCalls() {
    for (auto& [token, call] : open_) call->timer.cancel();
}

void RollCalls::open(std::vector<Presence> here, const std::function<void(const std::string&)>& ask,
                     std::function<void(std::vector<Presence>)> done) {
    const std::string token = random_hex(8);
    auto call = std::make_shared<Open>(io_);
    call->present = std::move(here);
    call->done = std::move(done);
    // Stored before the token goes out, so an answer that arrives while ask still runs finds its
    // call.
    open_[token] = call;
    ask(token);
    call->timer.expires_after(wait_);
    // The handler holds its own share of the call, so the timer and list outlive the erase below.
    call->timer.async_wait([this, token, call](const std::error_code& error) {
        // A cancelled wait ends with an error; the handler then returns without touching this
        // object.
        if (error) return;
        open_.erase(token);
        call->done(std::move(call->present));
    });
}

std::string RollCalls::answer_text(const std::string& asked, const std::string& where,
                                   const std::vector<PlayerId>& players) {
    std::string text = asked + '\t' + where + '\t';
    for (std::size_t i = 0; i < players.size(); ++i) text += (i ? "," : "") + std::to_string(players[i]);
    return text;
}

void RollCalls::heard(const std::string& answer) {
    const std::vector<std::string_view> parts = net::split(answer, '\t');
    if (parts.size() != 3) return;
    const auto found = open_.find(std::string(parts[0]));
    if (found == open_.end()) return;
    if (parts[2].empty()) return;
    for (const std::string_view id : net::split(parts[2], ',')) {
        PlayerId player = 0;
        const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), player);
        // The whole piece must be a number: "12x" is skipped, while the other ids of that answer
        // still count.
        if (error == std::errc() && end == id.data() + id.size())
            found->second->present.push_back({player, std::string(parts[1])});
    }
}

}  // namespace pq::server::admin
