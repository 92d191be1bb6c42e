#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/context.hpp"

namespace pq::server {

/// The connection as one run of a request sees it: what the run sends or defers is kept
/// until `release`, so a run that lost a write conflict and is made again (`forget`)
/// leaves no reply behind, and the player hears only the run that counted. Once released
/// it holds nothing more: what follows goes out in the order it is sent, with what the
/// server sends the player directly.
class HeldReplies final : public Context {
public:
    explicit HeldReplies(Context& connection) : connection_(connection) {}
    HeldReplies(const HeldReplies&) = delete;
    HeldReplies& operator=(const HeldReplies&) = delete;

    Services& services() override { return connection_.services(); }
    const std::string& peer() const override { return connection_.peer(); }
    const std::string& address() const override { return connection_.address(); }
    ConnectionId connection() const override { return connection_.connection(); }
    std::optional<PlayerId> player() const override { return connection_.player(); }
    void set_player(PlayerId player) override { connection_.set_player(player); }

    void send(const Reply& reply) override {
        if (released_) return connection_.send(reply);
        held_.push_back(Held{reply, {}, {}});
    }
    void defer(std::function<void()> work, std::function<void(Context&)> then) override {
        if (released_) return connection_.defer(std::move(work), std::move(then));
        held_.push_back(Held{std::nullopt, std::move(work), std::move(then)});
    }

    /// Drops what the run sent and deferred.
    void forget() { held_.clear(); }
    /// Hands what the run sent and deferred to the connection, in order.
    void release();

private:
    struct Held {
        std::optional<Reply> reply;  ///< none: a deferred work
        std::function<void()> work;
        std::function<void(Context&)> then;
    };

    Context& connection_;
    std::vector<Held> held_;
    bool released_ = false;
};

}  // namespace pq::server
