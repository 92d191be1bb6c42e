#include "server/server.hpp"

#include <algorithm>
#include <asio.hpp>
#include <csignal>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/admin/admin_desk.hpp"
#include "server/admin/admin_port.hpp"
#include "server/admin/roll_call.hpp"
#include "server/cluster/relay.hpp"
#include "server/command_table.hpp"
#include "server/dispatcher.hpp"
#include "server/features/features.hpp"
#include "server/memory_release.hpp"
#include "server/operations/status_port.hpp"
#include "server/session.hpp"

namespace pq::server {

namespace {
/// The steady clock, `rate` times as fast: a demo or a test of a program plays battles
/// quicker without any other change.
MillisClock scaled_steady_clock(Millis rate) {
    const Millis start = steady_millis();
    return [start, rate] { return start + (steady_millis() - start) * rate; };
}

// After a failed accept (out of descriptors, say) wait before the next, not spin.
constexpr auto accept_retry_delay = std::chrono::milliseconds(100);
/// Connections taken at one wake before the loop's other work has a turn.
constexpr int accept_batch = 64;

/// How long a roll call of the world waits for the other servers' answers.
constexpr auto roll_call_wait = std::chrono::milliseconds(500);

std::size_t cores() { return std::max(1u, std::thread::hardware_concurrency()); }

// Hashing is the slow part of a sign-in; one thread per core lets many run at once.
std::size_t hashing_threads(const ServerSettings& settings) {
    return settings.hash_threads > 0 ? static_cast<std::size_t>(settings.hash_threads) : cores();
}

std::size_t socket_loop_count(const ServerSettings& settings) {
    return settings.event_loops > 0 ? static_cast<std::size_t>(settings.event_loops) : cores();
}
}  // namespace

struct Server::Impl {
    Impl(const ServerSettings& settings_, std::ostream& log_sink, UnixClock clock, MillisClock battle_clock)
        : settings(settings_),
          log(log_sink),
          clock_rate(battle_clock ? 1 : settings.battle_clock_rate),
          services(settings, log, std::move(clock), battle_clock ? std::move(battle_clock) : scaled_steady_clock(clock_rate)),
          dispatcher(commands),
          hashing(hashing_threads(settings)),
          acceptor(io),
          retry_timer(io),
          scheduler_timer(io),
          release_timer(io),
          roll_calls(io, roll_call_wait),
          pair_timer(io),
          host{services, dispatcher, hashing, io.get_executor(), [this](ConnectionId id) { forget(id); }} {
        // One loop carries the connections and runs the game; with more, the game's loop
        // runs requests and timers only and the others read and write.
        if (const std::size_t count = socket_loop_count(settings); count > 1) {
            for (std::size_t i = 0; i < count; ++i) socket_loops.push_back(std::make_unique<SocketLoop>());
        }
        // Which numbers this server plays by: an installed server finds them under its prefix.
        log.note("game content from " + settings.content_dir.string());
        install_features(commands, services);
        if (services.db.is_postgres()) start_relay();
        services.deliver = [this](PlayerId player, const Reply& reply) { deliver(player, reply); };
        services.scheduler.on_rearm = [this](Millis when) { arm_scheduler(when); };
        services.deliver_to_all = [this](const Reply& reply) { deliver_to_all(reply); };
        services.sign_ins.on_replaced = [this](PlayerId, ConnectionId older) { end_replaced(older); };
        listen();
        if (settings.status_port >= 0) open_status_port();
        if (!settings.admin_socket.empty()) open_admin_port();
    }

    /// The operators' socket, and the desk that carries out what they ask on this world.
    void open_admin_port() {
        desk.emplace(services, admin::World{
                                   .roll_call = [this](auto done) { roll_call(std::move(done)); },
                                   .kick = [this](PlayerId player, const Reply& last) { kick(player, last); },
                               });
        admin_port.emplace(io, settings.admin_socket, log,
                           [this](const admin::Request& request, const std::string& who, auto reply) {
                               desk->handle(request, who, std::move(reply));
                           });
    }

    /// "host:port" of this server, as a roll call names it.
    std::string where() const { return settings.host + ":" + std::to_string(acceptor.local_endpoint().port()); }

    /// The players whose sign-in a connection here holds.
    std::vector<PlayerId> players_here() const {
        std::vector<PlayerId> players;
        for (const auto& [id, accepted] : sessions) {
            const auto player = accepted.session->player();
            if (player && services.sign_ins.connection_of(*player) == id) players.push_back(*player);
        }
        return players;
    }

    /// Everyone signed in on every server of the world, once the others have answered.
    void roll_call(std::function<void(std::vector<admin::Presence>)> done) {
        std::vector<admin::Presence> here;
        for (const PlayerId player : players_here()) here.push_back({player, where()});
        if (!relay) return done(std::move(here));
        roll_calls.open(std::move(here), [this](const std::string& token) { relay->ask(token); }, std::move(done));
    }

    /// Ends the player's session here, `last` being the final line they get, and on the
    /// other servers of the world.
    void kick(PlayerId player, const Reply& last) {
        kick_here(player, last);
        if (relay) relay->kick(player, last);
    }

    void kick_here(PlayerId player, const Reply& last) {
        services.kicked(player);
        const auto connection = services.sign_ins.connection_of(player);
        if (!connection) return;
        const auto accepted = sessions.find(*connection);
        if (accepted != sessions.end()) accepted->second.session->finish(last, "removed by an operator");
    }

    void open_status_port() {
        status.emplace(io, static_cast<std::uint16_t>(settings.status_port), log,
                       StatusPort::Pages{
                           .health = [this] { return health(); },
                           .metrics =
                               [this] {
                                   return StatusPort::Page{200, services.metrics.exposition({sessions.size(), signed_in()})};
                               },
                       });
    }

    /// Fit to serve: listening, not stopping, and the database answers.
    StatusPort::Page health() {
        if (stopping) return {503, "stopping\n"};
        try {
            if (!health_probe) health_probe.emplace(services.db.prepare("SELECT 1"));
            if (health_probe->first_integer() != 1) return {503, "database: unexpected answer\n"};
        } catch (const DatabaseError& error) {
            health_probe.reset();  // prepared again on the connection that comes back
            log.note(std::string("health: ") + error.what());
            return {503, "database unavailable\n"};
        }
        return {200, "ok\n"};
    }

    std::vector<PlayerId> held_players() const {
        std::vector<PlayerId> held;
        for (const auto& [id, accepted] : sessions) {
            const auto player = accepted.session->player();
            if (player && services.sign_ins.connection_of(*player) == id) held.push_back(*player);
        }
        return held;
    }

    /// Players whose sign-in a connection here holds.
    std::size_t signed_in() const {
        std::size_t held = 0;
        for (const auto& [id, accepted] : sessions) {
            const auto player = accepted.session->player();
            held += player && services.sign_ins.connection_of(*player) == id ? 1 : 0;
        }
        return held;
    }

    /// Several servers may share the database: pushes, lines for all and sign-ins cross
    /// to the others through the relay.
    void start_relay() {
        services.db.migrate(Relay::schema());
        relay.emplace(io, settings.db.string(), settings.max_reply_bytes, log,
                      Relay::Handlers{
                          .deliver = [this](PlayerId player, const Reply& reply) { deliver_here(player, reply); },
                          .deliver_to_all = [this](const Reply& reply) { deliver_to_all_here(reply); },
                          .signed_in_elsewhere = [this](PlayerId player) { signed_in_elsewhere(player); },
                          .held = [this] { return held_players(); },
                          .kick = [this](PlayerId player, const Reply& last) { kick_here(player, last); },
                          .asked =
                              [this](const std::string& token) {
                                  relay->answer(admin::RollCalls::answer_text(token, where(), players_here()));
                              },
                          .answered = [this](const std::string& answer) { roll_calls.heard(answer); },
                      });
        services.sign_ins.on_taken = [this](PlayerId player) { relay->signed_in(player); };
        // A takeover told while our session was gone may be lost with it. Checked after
        // the request that found the drop, never inside it.
        services.db.on_reconnect([this] {
            log.note("reconnected to the database");
            asio::post(io, [this] {
                if (relay) relay->recheck();
            });
        });
    }

    /// The player signed in on another server of the world: they have left this one, as
    /// if their connection had gone (their idle battles stop here, or they would be
    /// fought and paid twice), and the pair held here stops working.
    void signed_in_elsewhere(PlayerId player) {
        const auto connection = services.sign_ins.connection_of(player);
        if (!connection) return;
        services.on_sign_out.run(player);
        services.sign_ins.forget(player);
        end_replaced(*connection);
    }

    /// A connection whose player signed in anew elsewhere: it is told why and closed, so
    /// its client shows the sign-in panel instead of a battle that no longer moves. Left
    /// open, it would only ever hear the same refusal.
    void end_replaced(ConnectionId older) {
        const auto accepted = sessions.find(older);
        if (accepted == sessions.end()) return;
        accepted->second.session->finish(notice(gate_notice::signed_in_elsewhere), "signed in elsewhere");
    }

    void listen() {
        asio::ip::tcp::resolver resolver(io);
        std::error_code error;
        const auto results = resolver.resolve(settings.host, std::to_string(settings.port),
                                              asio::ip::tcp::resolver::passive | asio::ip::tcp::resolver::numeric_service,
                                              error);
        if (error || results.empty()) {
            throw std::runtime_error("cannot resolve " + settings.host + ": " + error.message());
        }
        const asio::ip::tcp::endpoint endpoint = *results.begin();
        acceptor.open(endpoint.protocol(), error);
        if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
        if (!error) acceptor.bind(endpoint, error);
        if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
        // Accepts return at once when nobody is waiting (`accept_next`).
        if (!error) acceptor.non_blocking(true, error);
        if (error) throw std::runtime_error("cannot listen on " + endpoint_text(endpoint) + ": " + error.message());
        log.note(std::string("memory allocator: ") + memory_allocator());
        log.note("listening on " + endpoint_text(acceptor.local_endpoint()));
        accept_next();
    }

    /// The loop the next connection's socket goes on, in turn.
    asio::io_context& next_socket_loop() {
        if (socket_loops.empty()) return io;
        return socket_loops[next_id % socket_loops.size()]->io;
    }

    /// Waits for a connection, then takes those waiting.
    void accept_next() {
        acceptor.async_wait(asio::socket_base::wait_read, [this](const std::error_code& error) {
            if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
            if (error) return accept_failed(error);
            take_waiting();
        });
    }

    /// Takes the connections waiting, up to a batch so that a crowd arriving at once
    /// does not hold back the loop's other work.
    void take_waiting() {
        for (int taken = 0; taken < accept_batch; ++taken) {
            asio::ip::tcp::socket socket(next_socket_loop());
            std::error_code accepted;
            {
                // The event library keeps a record of each socket for reuse as long as the
                // loop runs: those go on pages of their own, not among the connections'
                // short-lived blocks, which can then all be given back.
                const LongLivedAllocations long_lived;
                acceptor.accept(socket, accepted);
            }
            // None left: the next to arrive wakes the wait (the wait is edge-triggered,
            // so the queue is emptied before waiting again).
            if (accepted == asio::error::would_block || accepted == asio::error::try_again) return accept_next();
            if (accepted) return accept_failed(accepted);
            admit(std::move(socket));
        }
        // More may be waiting: taken after the work queued meanwhile.
        asio::post(io, [this] {
            if (acceptor.is_open()) take_waiting();
        });
    }

    /// Out of descriptors, say: tries again shortly. The waiting connection sent its
    /// edge already, so the retry takes rather than waits.
    void accept_failed(const std::error_code& error) {
        log.note("accept failed: " + error.message());
        retry_timer.expires_after(accept_retry_delay);
        retry_timer.async_wait([this](const std::error_code& waited) {
            if (!waited && acceptor.is_open()) take_waiting();
        });
    }

    /// Opens a session on `socket`, or refuses it when the server or its address is full.
    void admit(asio::ip::tcp::socket socket) {
        std::error_code unknown;
        const auto remote = socket.remote_endpoint(unknown);
        const std::string address = unknown ? "unknown" : remote.address().to_string();
        if (sessions.size() >= static_cast<std::size_t>(settings.max_connections)) {
            refuse(socket, unknown ? "unknown" : endpoint_text(remote), "too many connections");
        } else if (per_address[address] >= settings.max_connections_per_address) {
            // One address must not take the slots of everybody else.
            refuse(socket, unknown ? "unknown" : endpoint_text(remote), "too many connections from this address");
        } else {
            // Replies are short lines the player waits for (a battle's next blow):
            // each goes out at once instead of waiting to fill a segment.
            std::error_code ignored;
            socket.set_option(asio::ip::tcp::no_delay(true), ignored);
            const ConnectionId id = next_id++;
            auto session = std::make_shared<Session>(std::move(socket), id, host);
            sessions.emplace(id, Accepted{session, address});
            ++per_address[address];
            session->start();
        }
        if (per_address[address] == 0) per_address.erase(address);
    }

    /// The scheduler's one timer: wakes at its earliest instant, runs what is due, sleeps again.
    void arm_scheduler(Millis when) {
        if (stopping) return;
        const Millis wait = std::max<Millis>(0, when - services.scheduler.now());
        scheduler_timer.expires_after(std::chrono::milliseconds((wait + clock_rate - 1) / clock_rate));
        scheduler_timer.async_wait([this](const std::error_code& error) {
            if (!error) run_timers();
        });
    }

    /// Runs one batch of due timers. A task that fails is logged and the rest still run:
    /// one player's fault must not stop everybody's battles. When more are due, the next
    /// batch waits behind the socket work queued meanwhile, so the lines of a batch go out
    /// before the next is worked out.
    void run_timers() {
        Scheduler& scheduler = services.scheduler;
        std::size_t left = static_cast<std::size_t>(settings.timer_batch);
        while (left > 0) {
            try {
                const std::size_t ran = scheduler.run_due(left);
                left = ran == 0 ? 0 : left - std::min(left, ran);
                if (ran == 0 || !due_now()) break;
            } catch (const std::exception& error) {
                log.note(std::string("a timer failed: ") + error.what());
                --left;
            }
        }
        if (due_now()) {
            asio::post(io, [this] { run_timers(); });
        } else if (const auto next = scheduler.next_due()) {
            arm_scheduler(*next);
        }
    }

    bool due_now() const {
        const auto next = services.scheduler.next_due();
        return next && *next <= services.scheduler.now();
    }

    /// A push to a player on whichever connection holds their sign-in, here or on
    /// another server of the world.
    void deliver(PlayerId player, const Reply& reply) {
        if (!deliver_here(player, reply) && relay) relay->deliver(player, reply);
    }

    bool deliver_here(PlayerId player, const Reply& reply) {
        const auto connection = services.sign_ins.connection_of(player);
        if (!connection) return false;
        const auto accepted = sessions.find(*connection);
        if (accepted == sessions.end()) return false;
        accepted->second.session->send(reply);
        return true;
    }

    /// A push to every player signed in, on every server of the world.
    void deliver_to_all(const Reply& reply) {
        deliver_to_all_here(reply);
        if (relay) relay->deliver_to_all(reply);
    }

    /// A push to every connection here that holds a player's current sign-in.
    void deliver_to_all_here(const Reply& reply) {
        for (auto& [id, accepted] : sessions) {
            const auto player = accepted.session->player();
            if (player && services.sign_ins.connection_of(*player) == id) accepted.session->send(reply);
        }
    }

    void refuse(asio::ip::tcp::socket& socket, const std::string& peer, std::string_view why) {
        log.event(peer, "refused: " + std::string(why));
        services.metrics.refusal("connection_limit");
        std::error_code ignored;
        socket.close(ignored);
    }

    /// A session has closed: its slot and its address's slot are free again.
    void forget(ConnectionId id) {
        const auto found = sessions.find(id);
        if (found == sessions.end()) return;
        // The player is gone only when no other connection has taken their sign-in.
        if (const auto player = found->second.session->player(); player && services.sign_ins.connection_of(*player) == id) {
            services.on_sign_out.run(*player);
            pair_left(*player, id);
        }
        const auto counted = per_address.find(found->second.address);
        if (counted != per_address.end() && --counted->second == 0) per_address.erase(counted);
        sessions.erase(found);
        release_memory_soon();
    }

    /// The connection holding the player's pair has closed: the pair is kept for a
    /// reconnect, here and, on a shared database, for the other servers of the world.
    void pair_left(PlayerId player, ConnectionId id) {
        const auto digest = services.sign_ins.digest(player);
        services.sign_ins.left(player, id, std::chrono::steady_clock::now());
        expire_pairs_soon();
        if (!digest || !services.db.is_postgres()) return;
        try {
            services.session_pairs.left(player, digest_text(*digest), services.unix_time());
        } catch (const DatabaseError& error) {
            // The row stays marked held: a reconnect elsewhere may still take it.
            log.note(std::string("could not mark a session pair left: ") + error.what());
        }
    }

    /// Forgets the pairs of players gone for `session_pair_keep_ms`, as they fall due.
    void expire_pairs_soon() {
        if (stopping || pair_timer_armed) return;
        const auto due = services.sign_ins.next_expiry();
        if (!due) return;
        pair_timer_armed = true;
        pair_timer.expires_at(*due);
        pair_timer.async_wait([this](const std::error_code& error) {
            pair_timer_armed = false;
            if (error) return;
            services.sign_ins.expire(std::chrono::steady_clock::now());
            if (services.db.is_postgres()) forget_shared_pairs();
            release_memory_soon();
            expire_pairs_soon();
        });
    }

    /// Every server of the world removes the rows of pairs left longer ago than the keep,
    /// its own and those of a server that has stopped; once a minute at most, as a
    /// late row is harmless (it is checked against the keep when it is read).
    void forget_shared_pairs() {
        const auto now = std::chrono::steady_clock::now();
        if (shared_pairs_forgotten && now - *shared_pairs_forgotten < std::chrono::minutes(1)) return;
        shared_pairs_forgotten = now;
        try {
            services.session_pairs.expire(services.unix_time() - settings.session_pair_keep_ms / 1000);
        } catch (const DatabaseError& error) {
            log.note(std::string("could not remove expired session pairs: ") + error.what());
        }
    }

    /// Waits for the closes to stop, then returns what the closed sessions freed.
    void release_memory_soon() {
        if (stopping) return;  // the process is about to give it all back
        release_timer.expires_after(std::chrono::milliseconds(settings.memory_release_delay_ms));
        release_timer.async_wait([this](const std::error_code& error) {
            if (error) return;
            // Each socket loop's thread keeps a cache of the blocks it freed, which
            // only that thread can hand back.
            for (auto& loop : socket_loops) asio::post(loop->io, release_thread_cache);
            release_free_memory();
        });
    }

    /// Runs the socket loops, each on a thread of its own, until `stop_socket_loops`.
    void start_socket_loops() {
        for (auto& loop : socket_loops) loop->thread = std::thread([&loop = *loop] { loop.io.run(); });
    }

    /// Lets the socket loops end once their sessions have closed, and waits for them.
    void stop_socket_loops() {
        for (auto& loop : socket_loops) loop->busy.reset();
        for (auto& loop : socket_loops)
            if (loop->thread.joinable()) loop->thread.join();
    }

    /// Stops accepting, lets what is in flight finish, tells every player and closes
    /// their connections; `run()` returns once the last one is closed. Every change was
    /// committed by the request that made it or is committed here with its group, so
    /// nothing is left to write.
    void shut_down() {
        if (stopping) return;
        stopping = true;
        std::error_code ignored;
        acceptor.close(ignored);
        if (status) status->close();
        if (admin_port) admin_port->close();
        retry_timer.cancel();
        scheduler_timer.cancel();
        release_timer.cancel();
        pair_timer.cancel();
        if (signals) signals->cancel(ignored);
        if (relay) relay->close();
        // Idle wins waiting for their group are paid and told before the goodbye.
        services.commit_group.flush();
        // Closing erases from the map, so close from a copy.
        std::vector<std::shared_ptr<Session>> open;
        for (auto& [id, accepted] : sessions) open.push_back(accepted.session);
        for (auto& session : open) session->finish(notice(gate_notice::server_stopping), "server stopping");
        log.note("stopped");
    }

    const ServerSettings settings;
    ServerLog log;
    const Millis clock_rate;  ///< battle-clock milliseconds per real one
    Services services;
    CommandTable commands;
    Dispatcher dispatcher;
    asio::thread_pool hashing;
    asio::io_context io;
    /// A loop that only reads and writes the sockets put on it.
    struct SocketLoop {
        asio::io_context io{1};
        asio::executor_work_guard<asio::io_context::executor_type> busy = asio::make_work_guard(io);
        std::thread thread;
    };
    /// Empty: the game's loop carries the sockets. Before the sessions, which close on them.
    std::vector<std::unique_ptr<SocketLoop>> socket_loops;
    asio::ip::tcp::acceptor acceptor;
    asio::steady_timer retry_timer;
    asio::steady_timer scheduler_timer;
    asio::steady_timer release_timer;  ///< returns freed memory once closes have stopped
    asio::steady_timer pair_timer;     ///< forgets the pairs of players gone long enough
    bool pair_timer_armed = false;
    std::optional<std::chrono::steady_clock::time_point> shared_pairs_forgotten;  ///< the last sweep of the table
    std::optional<asio::signal_set> signals;
    std::optional<Relay> relay;  ///< only on a shared (PostgreSQL) database
    std::optional<StatusPort> status;  ///< only when the setting asks for one
    admin::RollCalls roll_calls;
    std::optional<admin::Desk> desk;              ///< only with an admin socket
    std::optional<admin::AdminPort> admin_port;  ///< only when the setting names one
    std::optional<Statement> health_probe;
    bool stopping = false;
    struct Accepted {
        std::shared_ptr<Session> session;
        std::string address;  ///< the key of its count in per_address
    };
    std::unordered_map<ConnectionId, Accepted> sessions;
    std::unordered_map<std::string, int> per_address;  ///< open sessions of each address
    ConnectionId next_id = 1;
    SessionHost host;
};

Server::Server(const ServerSettings& settings, std::ostream& log_sink, UnixClock clock, MillisClock battle_clock) {
    check_settings(settings);
    impl_ = std::make_unique<Impl>(settings, log_sink, std::move(clock), std::move(battle_clock));
}

Server::~Server() {
    impl_->stop_socket_loops();
    // Deferred work still running must not outlive the sessions it returns to.
    impl_->hashing.join();
}

std::uint16_t Server::port() const { return impl_->acceptor.local_endpoint().port(); }

std::optional<std::uint16_t> Server::status_port() const {
    if (!impl_->status) return std::nullopt;
    return impl_->status->port();
}

void Server::run() {
    impl_->start_socket_loops();
    impl_->io.run();
    // The sessions close on their loops, then running hashes finish and hand back their
    // sessions: what they leave for the game's loop runs last.
    impl_->stop_socket_loops();
    impl_->hashing.join();
    impl_->io.restart();
    impl_->io.poll();
    // The departures of the players just closed wait in a group no timer will end now.
    impl_->services.commit_group.flush();
}

void Server::stop() {
    // Posting makes this callable from another thread; if run() has not begun, the shutdown waits
    // in the queue until it does.
    asio::post(impl_->io, [impl = impl_.get()] { impl->shut_down(); });
}

void Server::step_battle_clock(Millis target, std::function<void(Millis)> set_clock) {
    std::promise<void> done;
    asio::post(impl_->io, [impl = impl_.get(), target, &set_clock, &done] {
        Scheduler& scheduler = impl->services.scheduler;
        while (const auto next = scheduler.next_due()) {
            if (*next > target) break;
            set_clock(std::max(*next, scheduler.now()));
            impl->run_timers();
        }
        set_clock(target);
        impl->run_timers();
        done.set_value();
    });
    done.get_future().wait();
}

void Server::stop_on_signals() {
    asio::post(impl_->io, [impl = impl_.get()] {
        impl->signals.emplace(impl->io, SIGINT, SIGTERM);
        impl->signals->async_wait([impl](const std::error_code& error, int) {
            // shut_down cancels this wait, which then arrives with an error and does not trigger a
            // second shutdown.
            if (!error) impl->shut_down();
        });
    });
}

}  // namespace pq::server
