#include "server/cluster/relay.hpp"

#include <unistd.h>

#include <algorithm>
#include <asio.hpp>
#include <charconv>
#include <chrono>
#include <deque>
#include <optional>
#include <pqxx/pqxx>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "net/wire.hpp"
#include "server/cluster/relay_message.hpp"
#include "server/session_pair.hpp"
#include "server/storage/database.hpp"

namespace pq::server {

namespace {

/// PostgreSQL takes notifications of up to 8000 bytes; a longer one goes through a row.
constexpr std::size_t notification_limit = 7900;
/// A lost connection is tried again after this long.
constexpr auto reconnect_delay = std::chrono::seconds(1);
/// Messages sent while the connection is down wait for it, up to this many (the oldest
/// go first past it).
constexpr std::size_t outbox_limit = 100'000;

/// A reply line from another server of ours, as a reply again.
Reply reply_of(std::string_view line) {
    const std::vector<std::string_view> parts = net::split(line, net::field_separator);
    Reply reply(parts[0]);
    for (std::size_t i = 1; i < parts.size(); ++i) reply.field(parts[i]);
    return reply;
}

}  // namespace

const Schema& Relay::schema() {
    static const Schema relay{
        "relay",
        {
            "CREATE TABLE relay_spill (id INTEGER PRIMARY KEY, body TEXT NOT NULL, at TIMESTAMP NOT NULL)",
            // The node that signed each player in last, and when (wall-clock microseconds of
            // that server): what a server that may have missed notifications checks the
            // players it holds against.
            "CREATE TABLE relay_sign_ins (player_id INTEGER NOT NULL, node TEXT NOT NULL, at INTEGER NOT NULL,"
            " PRIMARY KEY (player_id))",
            // Every message, numbered in the order sent, so a server whose connection was
            // down reads what it missed; kept ten minutes.
            "CREATE TABLE relay_log (seq INTEGER PRIMARY KEY, body TEXT NOT NULL, at TIMESTAMP NOT NULL);"
            "CREATE INDEX relay_log_at ON relay_log (at)",
        },
    };
    return relay;
}

struct Relay::Impl {
    class Listener final : public pqxx::notification_receiver {
    public:
        Listener(pqxx::connection& connection, const std::string& channel, Impl& relay)
            : pqxx::notification_receiver(connection, channel), relay_(relay) {}
        void operator()(const std::string& payload, int) override { relay_.heard(payload); }

    private:
        Impl& relay_;
    };

    Impl(asio::io_context& io_, std::string url_, std::size_t max_reply_bytes_, ServerLog& log_, Handlers handlers_)
        : io(io_),
          url(std::move(url_)),
          max_reply_bytes(max_reply_bytes_),
          log(log_),
          handlers(std::move(handlers_)),
          node(random_hex(8)),
          retry(io_) {
        connect();
    }

    ~Impl() { disconnect(); }

    void connect() {
        connection = std::make_unique<pqxx::connection>(url);
        {
            pqxx::nontransaction session(*connection);
            session.exec("SET client_min_messages = warning");
            // So an operator (and a test) tells the relay's connection in pg_stat_activity.
            session.exec("SELECT set_config('application_name', 'panelquest relay ' || current_schema(), false)");
            // One world per schema: its servers share the channel, other worlds do not hear it.
            channel = "panelquest." + session.exec("SELECT current_schema()")[0][0].as<std::string>();
            if (!started) {
                // A server starting hears from now on; what came before was for others.
                floor = session.exec("SELECT coalesce(max(seq), 0) FROM relay_log")[0][0].as<std::int64_t>();
                started = true;
            }
        }
        // One statement writes the message and notifies, so notifications come in the
        // order the messages commit: `seq` alone when the body is long, else `seq:body`.
        connection->prepare("log",
                            "WITH gone AS (DELETE FROM relay_log WHERE at < now() - interval '10 minutes'),"
                            " logged AS (INSERT INTO relay_log (body, at) VALUES ($2, now()) RETURNING seq)"
                            " SELECT pg_notify($1, CASE WHEN length($2) > $3 THEN seq::text ELSE seq || ':' || $2 END)"
                            " FROM logged");
        // A sign-in also writes its owner row, in the same statement, so the last row
        // written is the sign-in heard last: both name the newest. One told late is the
        // newest only if nothing later was told meanwhile; else it is neither written nor
        // heard, and the recheck lets it go here.
        const std::string log_sign_in =
            " RETURNING 1), gone AS (DELETE FROM relay_log WHERE at < now() - interval '10 minutes'),"
            " logged AS (INSERT INTO relay_log (body, at) SELECT $2, now() FROM owner RETURNING seq)"
            " SELECT pg_notify($1, CASE WHEN length($2) > $3 THEN seq::text ELSE seq || ':' || $2 END) FROM logged";
        connection->prepare("log_sign_in",
                            "WITH owner AS (INSERT INTO relay_sign_ins (player_id, node, at) VALUES ($4, $5, $6)"
                            " ON CONFLICT (player_id) DO UPDATE SET node = excluded.node, at = excluded.at" +
                                log_sign_in);
        connection->prepare("log_late_sign_in",
                            "WITH owner AS (INSERT INTO relay_sign_ins (player_id, node, at) VALUES ($4, $5, $6)"
                            " ON CONFLICT (player_id) DO UPDATE SET node = excluded.node, at = excluded.at"
                            " WHERE relay_sign_ins.at < excluded.at" +
                                log_sign_in);
        connection->prepare("signed_in_elsewhere",
                            "SELECT player_id FROM relay_sign_ins WHERE node <> $1 AND player_id = ANY($2::bigint[])");
        connection->prepare("read", "SELECT body FROM relay_log WHERE seq = $1");
        connection->prepare("missed", "SELECT seq, body FROM relay_log WHERE seq > $1 ORDER BY seq");
        // Registered now: a first use on a connection that has just broken would leak
        // the library's error result.
        for (const char* name : {"log", "log_sign_in", "log_late_sign_in", "signed_in_elsewhere", "read", "missed"})
            connection->prepare_now(name);
        listener = std::make_unique<Listener>(*connection, channel, *this);
        socket.emplace(io, ::dup(connection->sock()));
        send_waiting();
        read_missed();
        if (connection) wait();
        log.note("relay: other servers of the world heard on channel " + channel + ", this one is node " + node);
    }

    /// Back after a loss: sign-ins made here meanwhile are told now, and the players held
    /// here are checked against the newest sign-in, which may have been missed.
    void reconnected() {
        const std::vector<PlayerId> held = handlers.held ? handlers.held() : std::vector<PlayerId>{};
        for (const auto& [player, at] : std::exchange(untold, {})) {
            // One who has left since needs nobody else to let go.
            if (std::find(held.begin(), held.end(), player) != held.end()) tell_sign_in(player, at, true);
        }
        recheck();
    }

    /// Lets go of every player held here whose newest sign-in is on another server.
    void recheck() {
        if (!connection || !handlers.held) return;
        const std::vector<PlayerId> held = handlers.held();
        if (held.empty()) return;
        std::string ids = "{";
        for (const PlayerId player : held) ids += (ids.size() > 1 ? "," : "") + std::to_string(player);
        ids += "}";
        std::vector<PlayerId> elsewhere;
        try {
            pqxx::nontransaction session(*connection);
            for (const auto& row : session.exec_prepared("signed_in_elsewhere", node, ids))
                elsewhere.push_back(row[0].as<PlayerId>());
        } catch (const std::exception& error) {
            lost(error.what());
            return;
        }
        for (const PlayerId player : elsewhere) {
            // A sign-in of ours still on its way is newer than the row read.
            if (unechoed.contains(player)) continue;
            log.note("relay: player " + std::to_string(player) + " signed in on another server meanwhile");
            handlers.signed_in_elsewhere(player);
        }
    }

    void signed_in(PlayerId player) {
        const std::int64_t at = std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count();
        // Told once the relay is back when it cannot be now, so the others let go then.
        if (!tell_sign_in(player, at, false)) untold[player] = at;
    }

    /// Writes the player's newest sign-in and tells the others; false when it could not.
    bool tell_sign_in(PlayerId player, std::int64_t at, bool late) {
        if (!connection) return false;
        ++unechoed[player];
        bool heard = false;
        try {
            pqxx::nontransaction session(*connection);
            const pqxx::result told = session.exec_prepared(
                late ? "log_late_sign_in" : "log_sign_in", channel,
                RelayMessage{RelayMessage::Kind::signed_in, node, player, {}}.encoded(),
                static_cast<std::int64_t>(notification_limit), player, node, at);
            heard = !told.empty();
        } catch (const std::exception& error) {
            if (--unechoed[player] == 0) unechoed.erase(player);
            lost(error.what());
            return false;
        }
        // A late one found older than the row is not heard back.
        if (!heard && --unechoed[player] == 0) unechoed.erase(player);
        poll();
        return true;
    }

    void disconnect() {
        if (socket) {
            std::error_code ignored;
            socket->cancel(ignored);
            socket->close(ignored);
            socket.reset();
        }
        listener.reset();
        connection.reset();
    }

    void wait() {
        socket->async_wait(asio::posix::stream_descriptor::wait_read, [this](const std::error_code& error) {
            if (error || closed) return;
            poll();
            if (socket) wait();
        });
    }

    /// Hands on what has arrived, including what arrived while a notification was sent.
    void poll() {
        try {
            connection->get_notifs();
        } catch (const std::exception& error) {
            lost(error.what());
        }
    }

    void lost(const std::string& why) {
        log.note("relay lost its database connection (" + why + "); pushes to other servers wait until it is back");
        disconnect();
        // Echoes still due on the lost connection never come; from here the rows decide
        // (the recheck once the relay is back).
        unechoed.clear();
        retry.expires_after(reconnect_delay);
        retry.async_wait([this](const std::error_code& error) {
            if (error || closed) return;
            try {
                connect();
            } catch (const std::exception& failure) {
                lost(failure.what());
                return;
            }
            if (connection) reconnected();
        });
    }

    void publish(const RelayMessage& message) {
        if (!connection) {
            wait_for_connection(message.encoded());
            return;
        }
        if (!send(message.encoded())) return;
        poll();
    }

    /// Writes and notifies one message; false when the connection was lost (the message
    /// then waits for the next).
    bool send(const std::string& text) {
        try {
            pqxx::nontransaction session(*connection);
            session.exec_prepared("log", channel, text, static_cast<std::int64_t>(notification_limit));
            return true;
        } catch (const std::exception& error) {
            outbox.push_front(text);  // first again once the connection is back
            lost(error.what());
            return false;
        }
    }

    void wait_for_connection(std::string text) {
        if (outbox.size() >= outbox_limit) {
            outbox.pop_front();
            log.note("relay down too long: the oldest waiting push to another server is dropped");
        }
        outbox.push_back(std::move(text));
    }

    /// What was sent while the connection was down goes out first once it is back.
    void send_waiting() {
        while (!outbox.empty() && connection) {
            std::string text = std::move(outbox.front());
            outbox.pop_front();
            if (!send(text)) return;
        }
    }

    /// What the others sent while this connection was down, in their order. Listening
    /// began first, so nothing falls between; what is both read here and notified is
    /// taken once. Messages commit nearly in the order of their numbers, so reading
    /// from a window before the latest taken also finds one that committed late.
    void read_missed() {
        if (!connection) return;
        pqxx::result missed;
        {
            pqxx::nontransaction session(*connection);
            missed = session.exec_prepared("missed", std::max(floor, latest_taken - static_cast<std::int64_t>(recent_limit)));
        }
        for (const auto& row : missed) take(row[0].as<std::int64_t>(), row[1].c_str(), true);
    }

    /// A notification: `seq:body`, or `seq` for a body to read from the log.
    void heard(const std::string& payload) {
        const std::size_t colon = payload.find(':');
        std::int64_t seq = 0;
        const std::string_view digits = std::string_view(payload).substr(0, colon);
        if (digits.empty() || std::from_chars(digits.data(), digits.data() + digits.size(), seq).ptr !=
                                  digits.data() + digits.size()) {
            log.note("relay ignored a notification that is none of ours");
            return;
        }
        if (colon != std::string::npos) {
            take(seq, std::string_view(payload).substr(colon + 1));
            return;
        }
        try {
            pqxx::nontransaction session(*connection);
            const pqxx::result body = session.exec_prepared("read", seq);
            if (!body.empty()) take(seq, body[0][0].c_str());
        } catch (const std::exception& error) {
            log.note(std::string("relay could not read a notification: ") + error.what());
        }
    }

    /// Hands on message `seq` once: a message read as missed may be notified as well.
    /// A sign-in read as missed is not acted on: it may be older than one made here
    /// meanwhile, and the recheck that follows decides by the rows.
    void take(std::int64_t seq, std::string_view text, bool missed = false) {
        if (seq <= floor || !recent.insert(seq).second) return;
        recent_order.push_back(seq);
        if (recent_order.size() > recent_limit) {
            recent.erase(recent_order.front());
            recent_order.pop_front();
        }
        latest_taken = std::max(latest_taken, seq);
        const std::optional<RelayMessage> message = RelayMessage::decode(text);
        if (!message) {
            log.note("relay ignored a notification that is none of ours");
            return;
        }
        if (message->node == node) {
            if (message->kind == RelayMessage::Kind::signed_in) {
                const auto found = unechoed.find(message->player);
                if (found != unechoed.end() && --found->second == 0) unechoed.erase(found);
            }
            return;
        }
        try {
            switch (message->kind) {
                case RelayMessage::Kind::deliver:
                    handlers.deliver(message->player, reply_of(message->line));
                    break;
                case RelayMessage::Kind::everyone:
                    handlers.deliver_to_all(reply_of(message->line));
                    break;
                case RelayMessage::Kind::signed_in:
                    // A sign-in of ours not heard back yet came after this one: ours wins.
                    if (!missed && !unechoed.contains(message->player)) handlers.signed_in_elsewhere(message->player);
                    break;
                case RelayMessage::Kind::kick:
                    handlers.kick(message->player, reply_of(message->line));
                    break;
                case RelayMessage::Kind::ask:
                    handlers.asked(message->line);
                    break;
                case RelayMessage::Kind::answer:
                    handlers.answered(message->line);
                    break;
            }
        } catch (const ReplyError& error) {
            log.note(std::string("relay dropped a reply it could not send: ") + error.what());
        }
    }

    std::string line_of(const Reply& reply) const {
        std::string line = reply.framed(max_reply_bytes);
        line.pop_back();  // the terminator
        return line;
    }

    asio::io_context& io;
    const std::string url;
    const std::size_t max_reply_bytes;
    ServerLog& log;
    Handlers handlers;
    const std::string node;
    std::string channel;
    std::unique_ptr<pqxx::connection> connection;
    std::unique_ptr<Listener> listener;
    std::optional<asio::posix::stream_descriptor> socket;
    asio::steady_timer retry;
    /// Sign-ins of this server sent but not heard back yet, per player.
    std::unordered_map<PlayerId, int> unechoed;
    /// Sign-ins of this server made while the relay was down, told when it is back.
    std::unordered_map<PlayerId, std::int64_t> untold;  ///< and when each was made
    /// Messages sent while the connection was down, oldest first.
    std::deque<std::string> outbox;
    /// The latest message before this server started: nothing up to it is handed on.
    std::int64_t floor = 0;
    bool started = false;
    /// The numbers of the latest messages taken, so none is taken twice.
    static constexpr std::size_t recent_limit = 4096;
    std::unordered_set<std::int64_t> recent;
    std::deque<std::int64_t> recent_order;
    std::int64_t latest_taken = 0;
    bool closed = false;
};

Relay::Relay(asio::io_context& io, const std::string& url, std::size_t max_reply_bytes, ServerLog& log,
             Handlers handlers) {
    try {
        impl_ = std::make_unique<Impl>(io, url, max_reply_bytes, log, std::move(handlers));
    } catch (const std::exception& error) {
        throw DatabaseError("relay: " + redacted_location(url) + ": " + error.what());
    }
}

Relay::~Relay() = default;

void Relay::deliver(PlayerId player, const Reply& reply) {
    impl_->publish({RelayMessage::Kind::deliver, impl_->node, player, impl_->line_of(reply)});
}

void Relay::deliver_to_all(const Reply& reply) {
    impl_->publish({RelayMessage::Kind::everyone, impl_->node, 0, impl_->line_of(reply)});
}

void Relay::signed_in(PlayerId player) { impl_->signed_in(player); }

void Relay::recheck() { impl_->recheck(); }

void Relay::kick(PlayerId player, const Reply& last) {
    impl_->publish({RelayMessage::Kind::kick, impl_->node, player, impl_->line_of(last)});
}

void Relay::ask(const std::string& text) { impl_->publish({RelayMessage::Kind::ask, impl_->node, 0, text}); }

void Relay::answer(const std::string& text) { impl_->publish({RelayMessage::Kind::answer, impl_->node, 0, text}); }

void Relay::close() {
    impl_->closed = true;
    impl_->retry.cancel();
    impl_->disconnect();
}

}  // namespace pq::server
