/*
 * Plays one player against a running server, line by line. Construction registers if asked, signs
 * in and stores the session pair that send() then appends to each request. Replies all come
 * through read(), which checks and swallows the balance line after a gold label, so next(), ask(),
 * until() and silent() see one reply for the two. The rest prepares a changed content file and
 * starts a server on it.
 */
#include "test_player.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "net/wire.hpp"

namespace pq::server::testing {

using namespace std::chrono_literals;

ReplyFields fields_of(std::string_view reply) { return net::split_copy(reply, '|'); }

TestPlayer::TestPlayer(std::uint16_t port, std::string name, Account account, std::string password) : line_(port) {
    if (account == Account::register_first) {
        line_.send("zhuce|" + name + "|" + password + "|1.3");
        EXPECT_EQ(line_.next().value_or("(none)"), "zhuce");
    }
    line_.send("login|" + name + "|" + password + "|1.3");
    const auto login = line_.next();
    const ReplyFields parts = fields_of(login.value_or(""));
    // On a bad reply the pair stays empty and the marker request is not sent; the failure is
    // recorded, but the constructor still returns.
    if (parts.size() != 4 || parts[0] != "login") {
        ADD_FAILURE() << "not a login reply: " << login.value_or("(none)");
        return;
    }
    sjs_ = parts[1];
    szzz_ = parts[2];
    // Whatever features send on sign-in follows; the one-line answer to a request that
    // sign-in never sends by itself (the attribute sheet) marks its end.
    send("get_shuxing");
    // The marker's own answer is dropped, so the first reply a test reads belongs to its own
    // request.
    while (const auto reply = read()) {
        if (reply->starts_with("get_shuxing|")) break;
        sign_in_replies_.push_back(*reply);
    }
}

void TestPlayer::send(std::string_view request) { line_.send(std::string(request) + "|" + sjs_ + "|" + szzz_); }

std::optional<std::string> TestPlayer::read(std::chrono::milliseconds timeout) {
    auto reply = line_.next(timeout);
    if (!reply || !reply->starts_with("jb_b|")) return reply;
    // The hidden balance follows the gold label at once, with the same gold.
    const auto mirror = line_.next(timeout);
    // Dropping the five characters of the gold label's prefix leaves the amount: jb_b|3800 must be
    // followed by jb|3800. A missing line compares unequal too, and so fails.
    if (mirror != "jb|" + reply->substr(5)) ADD_FAILURE() << "after " << *reply << " came " << mirror.value_or("nothing");
    return reply;
}

std::string TestPlayer::next() {
    const auto reply = read();
    if (!reply) ADD_FAILURE() << "no reply came";
    return reply.value_or("");
}

std::string TestPlayer::ask(std::string_view request) {
    send(request);
    return next();
}

ReplyFields TestPlayer::until(std::string_view type) {
    // Only the replies passed over by the latest call are kept.
    skipped_.clear();
    while (const auto reply = read()) {
        ReplyFields fields = fields_of(*reply);
        if (fields[0] == type) return fields;
        skipped_.push_back(*reply);
    }
    ADD_FAILURE() << "no " << type << " reply came";
    return {};
}

// A reply that does arrive within the wait is consumed, not left for the next read.
bool TestPlayer::silent() { return !read(150ms); }

void ServerTest::start_with(std::string_view file, const std::function<void(nlohmann::json&)>& change) {
    write_profile_file(folder / "profile", file, change);
    settings.content_profile = folder / "profile";
    start();
}

void write_profile_file(const std::filesystem::path& folder, std::string_view name,
                        const std::function<void(nlohmann::json&)>& change) {
    std::ifstream in(std::filesystem::path(PQ_ASSET_DIR) / "server" / name);
    nlohmann::json content = nlohmann::json::parse(in);
    change(content);
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // server is started on it.
    std::ofstream(folder / name) << content.dump(2);
}

}  // namespace pq::server::testing
