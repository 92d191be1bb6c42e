// Fuzzes the server's request path as hostile clients would drive it: two connections,
// the bytes of each read through the line codec into the dispatcher with every command
// of the table, each input starting from one database that holds two signed-in players.
// Whatever arrives, the server must neither crash nor send a reply that would break the
// client's framing.
//
// The server's state is built once per process: content read once, the database in
// memory with every statement prepared once, the features installed once, and after
// each input only what an input can change is put back (the rows from the template, the
// timers, the sign-ins and throttle, the random numbers, and what the features keep in
// memory), so each input runs from the same start as if the server had just been built.
//
// In a line, "#N" at the start names the Nth command of the table ("#N*" the whole
// request: its fewest fields, then the client version or this connection's session
// pair), "$P" stands for this connection's session pair and "$Q" for the other's, so
// signed-in commands are reached, those of later features too, without this file
// knowing their words.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <ostream>
#include <optional>
#include <string>

#include "fuzz_input.hpp"
#include "sqlite_heap.hpp"
#include "net/utf8.hpp"
#include "net/wire.hpp"
#include "server/command_table.hpp"
#include "server/dispatcher.hpp"
#include "server/features/features.hpp"
#include "server/line_codec.hpp"
#include "server/services.hpp"
#include "server/storage/sqlite_backend.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace pq;
using namespace pq::server;

constexpr std::int64_t fixed_time = 1'700'000'000;

/// One connection as a handler sees it; deferred work runs at once, in order.
class Connection final : public Context {
public:
    Connection(Services& services, ConnectionId id, std::string address)
        : codec(services.settings.max_line_bytes),
          services_(services),
          id_(id),
          address_(std::move(address)),
          peer_(address_ + ":40000") {}

    Services& services() override { return services_; }
    const std::string& peer() const override { return peer_; }
    const std::string& address() const override { return address_; }
    ConnectionId connection() const override { return id_; }
    std::optional<PlayerId> player() const override { return player_; }
    void set_player(PlayerId player) override { player_ = player; }

    void send(const Reply& reply) override {
        // As the session writes it: a reply too long for one client read fails its handler.
        const std::string line = reply.framed(services_.settings.max_reply_bytes);
        const std::string_view text(line.data(), line.size() - 1);
        // What the client relies on: one terminator, at the end; UTF-8; a type in part 0.
        if (line.back() != net::terminator || text.find(net::terminator) != std::string_view::npos ||
            !net::is_valid_utf8(text) || text.substr(0, text.find('|')).empty())
            std::abort();
        std::string_view same_every_time = text;
        if (text.starts_with("login|")) {
            const auto parts = net::split(text, '|');
            if (parts.size() >= 3) {
                pair = std::string(parts[1]) + "|" + std::string(parts[2]);
                // A new pair is random by design; what follows it must not be.
                same_every_time = text.substr(parts[2].data() + parts[2].size() - text.data());
            }
        }
        if (same_start) same_start->replied(same_every_time);
    }

    void defer(std::function<void()> work, std::function<void(Context&)> then) override {
        std::exception_ptr failure;
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        run_guarded(*this, running_word, [&] {
            if (failure) std::rethrow_exception(failure);
            then(*this);
        });
    }

    std::string pair;  ///< "sjs|szzz" of the latest sign-in on this connection
    fuzz::SameStart* same_start = nullptr;
    std::string running_word;
    LineCodec codec;

private:
    Services& services_;
    ConnectionId id_;
    std::string address_;
    std::string peer_;
    std::optional<PlayerId> player_;
};

/// What every input starts from: a database made once with two registered players, and
/// the server's state over it.
struct World {
    test::TempFolder folder;
    /// A stream without a buffer: the log's lines are dropped before they are formatted
    /// or written.
    std::ostream log_sink{nullptr};
    ServerLog log{log_sink};
    ServerSettings settings;
    std::filesystem::path template_db = folder.path() / "template.sqlite3";
    std::vector<std::string> words;
    /// Entry N's whole request for "#N*": the word, its fewest fields, then the client
    /// version or "$P".
    std::vector<std::string> whole_requests;
    std::optional<fuzz::Reach> reach;
    /// Set by PQ_FUZZ_SAME_START: each input's replies are checked against its earlier runs.
    std::optional<fuzz::SameStart> same_start;
    /// The content files, read and checked once: every input plays by the same numbers.
    std::shared_ptr<const Content> content;
    std::optional<Services> services;
    /// The in-memory state as it was before the first input.
    std::optional<SignIns> fresh_sign_ins;
    std::optional<SignInThrottle> fresh_throttle;
    std::optional<FailureWindow> fresh_registrations;
    /// The features, installed once over `services`.
    CommandTable installed;
    /// The same commands, each telling the reach report when its handler runs.
    CommandTable commands;
    std::optional<Dispatcher> dispatcher;

    World() {
        settings.argon2_opslimit = 1;
        settings.argon2_memlimit = 8192;
        settings.sqlite_synchronous = "normal";  // a crash of the fuzzer needs no durable file
        settings.sqlite_checkpoint_interval_ms = 0;
        settings.random_seed = 1;  // an input rolls the same numbers every time it runs
        settings.db = template_db;
        content = std::make_shared<const Content>(load_content(settings.content_dir, std::nullopt));
        {
            Services maker(settings, log, content, [] { return fixed_time; });
            CommandTable made;
            install_features(made, maker);
            // The two players own what every new account gets, so requests about their
            // heroes, pieces and stacks reach past the ownership checks, and stand at a
            // level that opens every feature (mines and skins at 30, the experience pool at 80).
            constexpr int level = 80;
            Transaction transaction(maker.db);
            for (const char* name : {"fuzz0", "fuzz1"}) {
                const auto id = maker.accounts.create(name, maker.hasher.hash("pw"), name, level, fixed_time);
                maker.on_register.run(maker, *id);
            }
            transaction.commit();
        }
        settings.db = std::string(backend::memory_location);
        services.emplace(settings, log, content, [] { return fixed_time; });
        install_features(installed, *services);
        for (const std::string_view word : installed.words()) {
            Command command = *installed.find(word);
            command.handler = [this, handler = command.handler, entry = words.size()](Context& context,
                                                                                     const Request& request) {
                reach->saw(entry);
                handler(context, request);
            };
            words.emplace_back(word);
            std::string whole(word);
            for (int i = 0; i < command.min_fields; ++i) whole += "|x";
            whole += command.access == Access::sign_in ? "|" + settings.client_version : "|$P";
            whole_requests.push_back(std::move(whole));
            commands.add(std::move(command));
        }
        dispatcher.emplace(commands);
        fresh_sign_ins.emplace(services->sign_ins);
        fresh_throttle.emplace(services->sign_in_throttle);
        fresh_registrations.emplace(services->registrations);
        reach.emplace("commands", words);
        reset();
    }

    /// Puts back what an input may have changed, as a server just built over the
    /// template would have it. Run after each input, so what an input made is also
    /// undone within it (libFuzzer takes more allocations than frees for a leak).
    void reset() {
        Services& s = *services;
        s.on_forget.run();  // first: the battles stop their own timers
        s.scheduler.clear();
        s.db.restore_from(template_db);
        s.sign_ins = *fresh_sign_ins;
        s.sign_in_throttle = *fresh_throttle;
        s.registrations = *fresh_registrations;
        s.random = Random(settings.random_seed);
    }
};

World& world() {
    static World instance;
    return instance;
}

/// `text` with "$P" as this connection's session pair and "$Q" as the other's, appended
/// to `line` in one pass (a pair holds no "$", so nothing it brings is read again).
void append_with_pairs(std::string& line, std::string_view text, const Connection& self, const Connection& other) {
    for (std::size_t at = text.find('$'); at != std::string_view::npos; at = text.find('$')) {
        const char name = at + 1 < text.size() ? text[at + 1] : '\0';
        line.append(text.substr(0, at));
        if (name == 'P' || name == 'Q') {
            line.append(name == 'P' ? self.pair : other.pair);
            text.remove_prefix(at + 2);
        } else {
            line.push_back('$');
            text.remove_prefix(at + 1);
        }
    }
    line.append(text);
}

/// The line as the dispatcher gets it, with the placeholders filled in.
std::string expand(std::string_view text, const Connection& self, const Connection& other) {
    const World& w = world();
    std::string line;
    std::string_view rest;
    if (const auto entry = fuzz::table_index(text, w.words.size(), rest)) {
        if (rest.starts_with('*')) {
            append_with_pairs(line, w.whole_requests[*entry], self, other);
            rest.remove_prefix(1);
        } else {
            line = w.words[*entry];
        }
        text = rest;
    }
    append_with_pairs(line, text, self, other);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::give_sqlite_its_own_heap();
    world();
    // Closed before the leak check at exit, which would count the open database as lost.
    std::atexit([] { world().services.reset(); });
    if (std::getenv("PQ_FUZZ_SAME_START")) world().same_start.emplace();
    if (std::getenv("PQ_FUZZ_REACH"))
        std::atexit([] {
            if (!world().reach->report()) std::_Exit(3);
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    Services& services = *w.services;
    const Dispatcher& dispatcher = *w.dispatcher;

    Connection connections[2] = {{services, 1, "127.0.0.1"}, {services, 2, "127.0.0.2"}};
    if (w.same_start) {
        w.same_start->begin({data, size});
        for (Connection& connection : connections) connection.same_start = &*w.same_start;
    }
    for (PlayerId player = 1; player <= 2; ++player) {
        Connection& connection = connections[player - 1];
        const SessionPair& pair = services.sign_ins.sign_in(player, connection.connection());
        connection.set_player(player);
        connection.pair = pair.sjs + "|" + pair.szzz;
    }

    // Reads go to the two connections in turn; a line may straddle two reads of one.
    std::size_t turn = 0;
    std::deque<LineCodec::Event> events;
    for (const std::string_view read : fuzz::reads({data, size})) {
        Connection& self = connections[turn % 2];
        const Connection& other = connections[(turn + 1) % 2];
        ++turn;
        events.clear();
        self.codec.feed(read, events);
        for (LineCodec::Event& event : events) {
            if (event.kind != LineCodec::Kind::line) continue;
            const std::string line = expand(event.text, self, other);
            self.running_word = line.substr(0, line.find('|'));
            dispatcher.dispatch(self, line);
        }
    }
    // Changes waiting for their group are committed while their connections still exist.
    services.commit_group.flush();
    w.reset();
    if (w.same_start && !w.same_start->end()) {
        std::fprintf(stderr, "this input replied differently from its earlier run: state was left behind\n");
        std::abort();
    }
    return 0;
}
