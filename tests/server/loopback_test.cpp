// The server over real loopback connections, with a real database of its own.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "line_client.hpp"
#include "net/wire.hpp"
#include "support/running_server.hpp"
#include "support/test_database.hpp"
#include "server/storage/database.hpp"
#include "server/storage/reward_store.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

using namespace std::chrono_literals;

// The two tokens of a `login` reply, in the order the reply carries them. Requests must send them
// back in that same order; swapped tokens are refused.
struct Pair {
    std::string sjs;
    std::string szzz;
};

// Appends the tokens as the last two fields: "get_ggt" becomes "get_ggt|sjs|szzz". A request
// ending in '|', such as "change_name|", becomes "change_name||sjs|szzz", so its empty argument
// stays a field of its own.
std::string with_pair(std::string_view request, const Pair& pair) {
    return std::string(request) + "|" + pair.sjs + "|" + pair.szzz;
}

// Takes one reply off the connection, so calls must follow the order in which the server answers.
// A failed ASSERT leaves only this helper; the calling test runs on.
void expect_reply(LineClient& client, std::string_view expected) {
    const auto reply = client.next();
    ASSERT_TRUE(reply) << "no reply, expected " << expected;
    EXPECT_EQ(*reply, expected);
}

// Registering does not sign the connection in: requests that need a pair are still refused until
// `sign_in` has run.
void register_account(LineClient& client, std::string_view name, std::string_view password) {
    client.send("zhuce|" + std::string(name) + "|" + std::string(password) + "|1.3");
    expect_reply(client, "zhuce");
}

/// Signs in and reads the sign-in replies; returns the pair of the `login` reply.
Pair sign_in(LineClient& client, std::string_view name, std::string_view password,
             std::string_view expected_display_name = {}) {
    client.send("login|" + std::string(name) + "|" + std::string(password) + "|1.3");
    const auto login = client.next();
    if (!login) {
        ADD_FAILURE() << "no login reply";
        return {};
    }
    const auto parts = net::split_copy(*login, '|');
    if (parts.size() != 4 || parts[0] != "login") {
        ADD_FAILURE() << "not a login reply: " << *login;
        return {};
    }
    EXPECT_EQ(parts[3], expected_display_name.empty() ? name : expected_display_name);
    // What every feature sends at sign-in, in the order the features are installed.
    for (const std::string_view type : {"level|", "jb_b|", "jb|", "get_ggt|", "shuangbei|", "now_jy|", "get_beibao|",
                                        "wuxing|", "get_fabao|", "get_huishou|", "ditu_change|", "bat_sudu|"}) {
        const auto reply = client.next();
        EXPECT_TRUE(reply && reply->starts_with(type)) << type << ": " << reply.value_or("(none)");
    }
    return {parts[1], parts[2]};
}

/// The token with its first character changed.
std::string altered(std::string token) {
    // Both branches give a hex digit other than the old one, so the token keeps its length and
    // alphabet and only its value is wrong.
    token[0] = token[0] == 'a' ? 'b' : 'a';
    return token;
}

// Gives each test its own folder, database and running server. The order of the members matters:
// `settings` needs the path of `folder`, and `server` comes last so that it is stopped before the
// folder is removed. A server takes its settings when it is built, so a test that changes them
// must reset `server` and call `start` again; the folder stays, and the accounts with it.
class LoopbackTest : public ::testing::Test {
protected:
    TempFolder folder;
    ServerSettings settings = test_settings(folder.path());
    std::optional<RunningServer> server;

    void start() { server.emplace(settings); }
    void SetUp() override { start(); }
    // Asks for the port at each call, since a restarted server may listen on a different ephemeral
    // one.
    LineClient client() { return LineClient(server->port()); }
};

TEST_F(LoopbackTest, RegistersSignsInAndRefusesDuplicatesAndWrongPasswords) {
    LineClient player = client();
    register_account(player, "玩家一", "pw-secret");
    player.send("zhuce|玩家一|other|1.3");
    expect_reply(player, "xinxi|账号重复啦");

    player.send("login|玩家一|wrong|1.3");
    expect_reply(player, "xinxi|账号或密码错误");
    player.send("login|nobody|pw-secret|1.3");
    expect_reply(player, "xinxi|账号或密码错误");

    player.send("login|玩家一|pw-secret|1.3");
    const auto login = player.next();
    ASSERT_TRUE(login);
    // login|<32 hex>|<32 hex>|display name
    ASSERT_EQ(login->size(), std::string("login|").size() + 32 + 1 + 32 + 1 + std::string("玩家一").size());
    const std::string sjs = login->substr(6, 32);
    const std::string szzz = login->substr(39, 32);
    EXPECT_NE(sjs, szzz);
    EXPECT_EQ(sjs.find_first_not_of("0123456789abcdef"), std::string::npos);
    expect_reply(player, "level|1");
    expect_reply(player, "jb_b|5000");  // what a new account starts with
    expect_reply(player, "jb|5000");    // and the hidden balance, the same gold

    // Neither the password nor the tokens reach the log.
    const std::string log = server->stop();
    EXPECT_NE(log.find("accepted"), std::string::npos);
    EXPECT_EQ(log.find("pw-secret"), std::string::npos);
    EXPECT_EQ(log.find(sjs), std::string::npos);
    EXPECT_EQ(log.find(szzz), std::string::npos);
}

TEST_F(LoopbackTest, RefusesBadNamesAndMalformedRequests) {
    settings.max_account_name_chars = 4;
    server.reset();
    start();
    LineClient player = client();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"zhuce||pw|1.3", "xinxi|账号不能为空"},
        {"zhuce|a[b|pw|1.3", "xinxi|账号不能含有特殊符号"},
        {"zhuce|a]b|pw|1.3", "xinxi|账号不能含有特殊符号"},
        {"zhuce|a^b|pw|1.3", "xinxi|账号不能含有特殊符号"},
        {std::string("zhuce|a\0b|pw|1.3", 16), "xinxi|账号不能含有特殊符号"},
        {"zhuce|a\tb|pw|1.3", "xinxi|账号不能含有特殊符号"},
        {"zhuce|a\x7F|pw|1.3", "xinxi|账号不能含有特殊符号"},
        {"zhuce|五个汉字啊|pw|1.3", "xinxi|账号太长了"},
        // What shows nothing or turns the text around: a name could pass as another's.
        {"zhuce|ab\u202Ec|pw|1.3", "xinxi|账号不能含有看不见的字符"},  // right-to-left override
        {"zhuce|ab\u2067c|pw|1.3", "xinxi|账号不能含有看不见的字符"},  // right-to-left isolate
        {"zhuce|a\u200Bb|pw|1.3", "xinxi|账号不能含有看不见的字符"},   // zero-width space
        {"zhuce|a\u200Db|pw|1.3", "xinxi|账号不能含有看不见的字符"},   // zero-width joiner
        {"zhuce|a\u00ADb|pw|1.3", "xinxi|账号不能含有看不见的字符"},   // soft hyphen
        {"zhuce|a\u3164|pw|1.3", "xinxi|账号不能含有看不见的字符"},    // Hangul filler
        {"zhuce|a\u00A0b|pw|1.3", "xinxi|账号不能含有看不见的字符"},   // no-break space
        {"zhuce|a\u3000b|pw|1.3", "xinxi|账号不能含有看不见的字符"},   // ideographic space
        {"zhuce|四个汉字||1.3", "xinxi|密码不能为空"},
        {"zhuce|abc|p[w|1.3", "xinxi|密码不能含有特殊符号"},
        {"zhuce|a|b|pw|1.3", "xinxi|请求的格式不对"},  // a '|' in the name splits it
        {"login|abc|1.3", "xinxi|请求的格式不对"},
        {"login|abc|pw|1,3", "xinxi|客户端版本不对,请更新"},
        {"get_ggt|x", "xinxi|请求的格式不对"},
    };
    for (const auto& [request, expected] : cases) {
        SCOPED_TRACE(request);
        player.send(request);
        expect_reply(player, expected);
    }
    // Unknown commands get no answer: the next reply is the one to the request after.
    player.send("no_such_command|a|b");
    player.send("xintiao||");
    player.send("zhuce||pw|1.3");
    expect_reply(player, "xinxi|账号不能为空");
}

TEST_F(LoopbackTest, OversizeAndInvalidLinesAreAnsweredAndTheConnectionGoesOn) {
    settings.max_line_bytes = 1024;
    server.reset();
    start();
    LineClient player = client();
    // 5000 bytes pass the limit of 1024 before any ';' arrives.
    player.send_raw(std::string(5000, 'x'));  // no terminator yet: dropped as it grows
    // These 100 bytes would fit by themselves but still belong to the oversize line. The ';' ends
    // it, and the whole line gets a single refusal.
    player.send_raw(std::string(100, 'y') + ";");
    expect_reply(player, "xinxi|消息太长了");

    // C3 announces a second byte between 80 and BF, but 28 is a plain '('.
    player.send_raw("zhuce|\xC3\x28|pw|1.3;");  // a broken two-byte character
    expect_reply(player, "xinxi|消息含有无效的字符");
    // ED A0 80 would encode U+D800, which UTF-8 does not allow.
    player.send_raw("zhuce|\xED\xA0\x80|pw|1.3;");  // a lone surrogate
    expect_reply(player, "xinxi|消息含有无效的字符");

    // A normal request succeeds next, so the refused lines left nothing behind in the input.
    register_account(player, "after", "pw");
    const std::string log = server->stop();
    EXPECT_NE(log.find("line longer than 1024 bytes dropped"), std::string::npos);
    EXPECT_NE(log.find("line that is not UTF-8 dropped"), std::string::npos);
}

TEST_F(LoopbackTest, RequestsNeedTheCurrentPairOfThisConnection) {
    LineClient first = client();
    register_account(first, "abc", "pw");

    first.send("get_ggt||");
    expect_reply(first, "xinxi|请先登录");

    const Pair pair = sign_in(first, "abc", "pw");
    first.send(with_pair("change_name|新名字", {pair.sjs, altered(pair.szzz)}));
    expect_reply(first, "xinxi|登录已失效,请重新登录");
    first.send(with_pair("change_name|新名字", {pair.szzz, pair.sjs}));
    expect_reply(first, "xinxi|登录已失效,请重新登录");
    first.send("change_name|新名字||");
    expect_reply(first, "xinxi|登录已失效,请重新登录");

    // A second sign-in elsewhere wins: the first connection is told why and closed, and
    // its pair stops working.
    LineClient second = client();
    const Pair newer = sign_in(second, "abc", "pw", "abc");  // the refused renames changed nothing
    EXPECT_NE(newer.sjs, pair.sjs);
    expect_reply(first, "xinxi|账号已在别处登录,请重新登录");
    EXPECT_TRUE(first.closed_within());
    second.send(with_pair("get_ggt", pair));
    expect_reply(second, "xinxi|登录已失效,请重新登录");
    second.send(with_pair("get_ggt", newer));
    expect_reply(second, "get_ggt|10|-1");
}

TEST_F(LoopbackTest, Login2OnANewConnectionKeepsThePairTheClientHolds) {
    Pair pair;
    {
        LineClient first = client();
        register_account(first, "abc", "pw");
        pair = sign_in(first, "abc", "pw");
    }
    LineClient again = client();
    again.send("login2|abc|wrong|1.3");
    expect_reply(again, "xinxi|账号或密码错误");
    again.send("login2|abc|pw|1.3");
    again.send(with_pair("get_ggt", pair));
    expect_reply(again, "get_ggt|10|-1");  // nothing came for login2 itself

    // After a restart a server on its own file knows no pair: login2 hands out a new
    // one. On a shared database the pair is the world's, and a restarted server keeps it.
    server.reset();
    start();
    LineClient restarted = client();
    restarted.send(with_pair("get_ggt", pair));
    expect_reply(restarted, "xinxi|请先登录");
    restarted.send("login2|abc|pw|1.3");
    if (test_postgres()) {
        restarted.send(with_pair("get_ggt", pair));
        expect_reply(restarted, "get_ggt|10|-1");
        return;
    }
    const auto login = restarted.next();
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->starts_with("login|")) << *login;
    EXPECT_EQ(login->find(pair.sjs), std::string::npos);
}

TEST_F(LoopbackTest, APairIsKeptForAReconnectOnlyUntilItExpires) {
    server.reset();
    settings.session_pair_keep_ms = 300;
    start();
    constexpr std::int64_t start_time = 1'700'000'000;
    server->set_time(start_time);
    Pair pair;
    {
        LineClient first = client();
        register_account(first, "abc", "pw");
        pair = sign_in(first, "abc", "pw");
    }
    {
        LineClient soon = client();
        soon.send("login2|abc|pw|1.3");
        soon.send(with_pair("get_ggt", pair));
        expect_reply(soon, "get_ggt|10|-1");
    }
    // Each close starts the keep afresh; once it has passed, login2 hands out a new pair.
    std::this_thread::sleep_for(1s);
    server->set_time(start_time + 1);  // a shared database counts the keep in Unix time
    LineClient late = client();
    late.send("login2|abc|pw|1.3");
    const auto login = late.next();
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->starts_with("login|")) << *login;
    EXPECT_EQ(login->find(pair.sjs), std::string::npos);
}

TEST_F(LoopbackTest, AccountsSurviveARestartAndNoPasswordIsStoredInClear) {
    const std::string password = "clear-text-password-42";
    {
        LineClient player = client();
        register_account(player, "keeper", password);
    }
    // Killed or stopped: what was written is in the database file or its journal (or,
    // on PostgreSQL, in the account's row).
    server->stop();
    std::string stored;
    if (test_postgres()) {
        Database db(settings.db, {});
        Statement select = db.prepare("SELECT name || password_hash || display_name FROM accounts");
        Rows rows = select.query();
        while (rows.next()) stored += rows.text(0);
    } else {
        for (const auto& file : std::filesystem::directory_iterator(folder.path()))
            stored += pq::test::read_file(file.path());
    }
    EXPECT_EQ(stored.find(password), std::string::npos);
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos);

    server.reset();
    start();
    LineClient player = client();
    sign_in(player, "keeper", password);
}

TEST_F(LoopbackTest, GuessesFromOneAddressWaitWithoutLockingTheOwnerOut) {
    settings.sign_in_free_failures = 1;
    settings.sign_in_first_delay_ms = 400;
    settings.sign_in_failures_per_address = 3;
    server.reset();
    start();
    LineClient owner = client();
    register_account(owner, "abc", "pw");
    register_account(owner, "other", "pw");

    LineClient guesser(server->port(), "127.0.0.2");
    guesser.send("login|abc|bad|1.3");
    expect_reply(guesser, "xinxi|账号或密码错误");
    guesser.send("login|abc|bad|1.3");
    expect_reply(guesser, "xinxi|账号或密码错误");
    // That account waits from that address: even the right password is not checked now.
    guesser.send("login|abc|pw|1.3");
    expect_reply(guesser, "xinxi|登录失败次数太多,请稍后再试");
    // The owner, elsewhere, signs in at once.
    sign_in(owner, "abc", "pw");

    std::this_thread::sleep_for(450ms);
    guesser.send("login|abc|bad|1.3");
    expect_reply(guesser, "xinxi|账号或密码错误");

    // A third failure of the address in all spends its budget: every account waits there.
    guesser.send("login|other|pw|1.3");
    expect_reply(guesser, "xinxi|登录失败次数太多,请稍后再试");
    guesser.send("login2|other|pw|1.3");
    expect_reply(guesser, "xinxi|登录失败次数太多,请稍后再试");
    LineClient third(server->port(), "127.0.0.3");
    sign_in(third, "other", "pw");
    EXPECT_NE(server->stop().find("sign-in throttled"), std::string::npos);
}

// Guesses sent at once on many connections are held to the budget of guesses in a row,
// however long each hash takes.
TEST_F(LoopbackTest, ParallelGuessesSpendTheSameBudgetAsSerialOnes) {
    settings.argon2_opslimit = 2;
    settings.argon2_memlimit = 32 << 20;
    settings.hash_threads = 4;
    settings.sign_in_free_failures = 3;
    settings.sign_in_failures_per_address = 10;
    server.reset();
    start();
    LineClient owner = client();
    register_account(owner, "victim", "pw");

    const auto checked_of = [&](const std::string& from, auto account_of) {
        std::vector<std::unique_ptr<LineClient>> guessers;
        for (int i = 0; i < 20; ++i) guessers.push_back(std::make_unique<LineClient>(server->port(), from));
        for (int i = 0; i < 20; ++i) guessers[i]->send("login|" + account_of(i) + "|bad|1.3");
        int checked = 0;
        for (auto& guesser : guessers) {
            const auto reply = guesser->next();
            if (!reply) {
                ADD_FAILURE() << "a guess had no answer";
            } else if (*reply == "xinxi|账号或密码错误") {
                ++checked;
            } else {
                EXPECT_EQ(*reply, "xinxi|登录失败次数太多,请稍后再试");
            }
        }
        return checked;
    };
    EXPECT_EQ(checked_of("127.0.0.2", [](int) { return std::string("victim"); }), 4) << "the free failures and the one that starts the wait";
    EXPECT_EQ(checked_of("127.0.0.3", [](int i) { return "guess" + std::to_string(i); }), 10) << "the address's budget, exactly";

    // Right passwords spend none of it.
    LineClient shared(server->port(), "127.0.0.4");
    for (int i = 0; i < 12; ++i) sign_in(shared, "victim", "pw");
    shared.send("login|nobody|bad|1.3");
    expect_reply(shared, "xinxi|账号或密码错误");
}

// No player passes as another: display names alike once case and width are folded
// are one name.
TEST_F(LoopbackTest, DisplayNamesAreUniqueOnceFolded) {
    LineClient first = client();
    register_account(first, "Alice", "pw");
    for (const char* alike : {"alice", "ALICE", "\uFF21lice"}) {  // the last with a fullwidth A
        SCOPED_TRACE(alike);
        first.send(std::string("zhuce|") + alike + "|pw|1.3");
        expect_reply(first, "xinxi|账号重复啦");
    }
    register_account(first, "bob", "pw");
    const Pair bob = sign_in(first, "bob", "pw");
    first.send("change_name|ａｌｉｃｅ|" + bob.sjs + "|" + bob.szzz);
    expect_reply(first, "xinxi|这个名字已经有人用了");
    first.send("change_name|Bob|" + bob.sjs + "|" + bob.szzz);  // one's own, in other letters
    expect_reply(first, "change_name");
    first.send("change_name|阿丽丝|" + bob.sjs + "|" + bob.szzz);
    expect_reply(first, "change_name");
    // "bob" is free again, as a display name.
    LineClient second = client();
    const Pair alice = sign_in(second, "Alice", "pw");
    second.send("change_name|BOB|" + alice.sjs + "|" + alice.szzz);
    expect_reply(second, "change_name");
}

TEST_F(LoopbackTest, RegistrationsAreRationedPerAddress) {
    settings.registrations_per_address = 3;
    server.reset();
    start();
    // Sent at once: they are counted as they start, not as their hashes end.
    std::vector<std::unique_ptr<LineClient>> clients;
    for (int i = 0; i < 6; ++i) clients.push_back(std::make_unique<LineClient>(server->port(), "127.0.0.5"));
    for (int i = 0; i < 6; ++i) clients[i]->send("zhuce|new" + std::to_string(i) + "|pw|1.3");
    int registered = 0;
    for (auto& each : clients) {
        const auto reply = each->next();
        if (reply == "zhuce") {
            ++registered;
        } else {
            EXPECT_EQ(reply, "xinxi|注册太频繁了,请稍后再试");
        }
    }
    EXPECT_EQ(registered, 3);
    LineClient elsewhere(server->port(), "127.0.0.6");
    register_account(elsewhere, "other", "pw");
}

TEST_F(LoopbackTest, AConnectionThatDoesNotSignInIsClosedWhateverItSends) {
    settings.sign_in_deadline_ms = 400;
    server.reset();
    start();
    LineClient player = client();
    register_account(player, "keeper", "pw");
    LineClient stranger = client();
    sign_in(player, "keeper", "pw");
    const auto until = std::chrono::steady_clock::now() + 3s;
    bool closed = false;
    while (!closed && std::chrono::steady_clock::now() < until) {
        closed = !stranger.send_raw("xintiao||;") || stranger.closed_within(50ms);
        player.send("xintiao||");
    }
    EXPECT_TRUE(closed) << "heartbeats do not keep an unsigned connection";
    // The signed-in one stays.
    player.send("zhuce||pw|1.3");
    expect_reply(player, "xinxi|账号不能为空");
    EXPECT_NE(server->stop().find("not signed in in time"), std::string::npos);
}

// A database restart, or an operator ending the server's session: the next request is
// served on a new session instead of failing.
TEST_F(LoopbackTest, ADroppedDatabaseSessionIsOpenedAgainBeforeTheNextRequest) {
    if (!test_postgres()) GTEST_SKIP() << "PostgreSQL's sessions";
    LineClient player = client();
    register_account(player, "keeper", "pw");
    const Pair pair = sign_in(player, "keeper", "pw");
    Database operator_db(settings.db, {});
    Statement terminate = operator_db.prepare(
        "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity"
        " WHERE application_name = 'panelquest storage ' || current_schema() AND pid <> pg_backend_pid()");
    Statement left = operator_db.prepare(
        "SELECT count(*) FROM pg_stat_activity"
        " WHERE application_name = 'panelquest storage ' || current_schema() AND pid <> pg_backend_pid()");
    const auto drop_the_servers_session = [&] {
        ASSERT_GE(terminate.first_integer().value_or(0), 1);
        for (int i = 0; i < 100 && left.first_integer().value_or(1) > 0; ++i) std::this_thread::sleep_for(20ms);
    };

    drop_the_servers_session();
    player.send("change_name|新名字|" + pair.sjs + "|" + pair.szzz);  // a transaction
    expect_reply(player, "change_name");
    drop_the_servers_session();
    LineClient again = client();
    sign_in(again, "keeper", "pw", "新名字");  // reads outside a transaction
    EXPECT_NE(server->stop().find("reconnected to the database"), std::string::npos);
}

TEST_F(LoopbackTest, AnUnknownAccountIsRefusedNoFasterThanAWrongPassword) {
    settings.argon2_opslimit = 2;
    settings.argon2_memlimit = 32 << 20;
    settings.sign_in_free_failures = 100;
    server.reset();
    start();
    LineClient player = client();
    register_account(player, "known", "pw");
    const auto fastest_refusal = [&](std::string_view name) {
        auto fastest = std::chrono::steady_clock::duration::max();
        for (int i = 0; i < 3; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            player.send("login|" + std::string(name) + "|wrong|1.3");
            expect_reply(player, "xinxi|账号或密码错误");
            fastest = std::min(fastest, std::chrono::steady_clock::now() - begin);
        }
        return fastest;
    };
    const auto known = fastest_refusal("known");
    const auto unknown = fastest_refusal("nobody-has-this-name");
    // Without the stand-in hash an unknown name came back hundreds of times faster; the
    // wide margin leaves room for a busy machine.
    EXPECT_GT(unknown * 8, known) << "known " << std::chrono::duration<double, std::milli>(known).count() << " ms, unknown "
                                  << std::chrono::duration<double, std::milli>(unknown).count() << " ms";
}

TEST_F(LoopbackTest, ChangesNamePasswordAndAccountName) {
    LineClient player = client();
    register_account(player, "abc", "old-pw");
    register_account(player, "taken", "pw");
    const Pair pair = sign_in(player, "abc", "old-pw");

    const std::vector<std::pair<std::string, std::string>> refusals = {
        {"change_name|", "xinxi|名字不能为空"},
        {"change_name|a^b", "xinxi|名字不能含有特殊符号"},
        {std::string("change_name|\0", 13), "xinxi|名字不能含有特殊符号"},
        {"change_name|\x1B[2J", "xinxi|名字不能含有特殊符号"},
        {"change_zhanghao|a\x01", "xinxi|账号不能含有特殊符号"},
        {"change_name|十三个字的名字真的是太长了", "xinxi|名字太长了"},
        {"change_mima|", "xinxi|密码不能为空"},
        {"change_zhanghao|x]y", "xinxi|账号不能含有特殊符号"},
        {"change_zhanghao|taken", "xinxi|这个账号已经有人用了"},
    };
    for (const auto& [request, expected] : refusals) {
        SCOPED_TRACE(request);
        player.send(with_pair(request, pair));
        expect_reply(player, expected);
    }

    player.send(with_pair("change_name|剑客", pair));
    expect_reply(player, "change_name");
    player.send(with_pair("change_mima|new-pw", pair));
    expect_reply(player, "change_mima");
    player.send(with_pair("change_zhanghao|xyz", pair));
    expect_reply(player, "change_zhanghao");

    LineClient later = client();
    later.send("login|abc|new-pw|1.3");
    expect_reply(later, "xinxi|账号或密码错误");
    later.send("login|xyz|old-pw|1.3");
    expect_reply(later, "xinxi|账号或密码错误");
    sign_in(later, "xyz", "new-pw", "剑客");
}

TEST_F(LoopbackTest, DailyBonusOncePerDayAndMoreForMembers) {
    const std::int64_t noon_china = 1'700'000'000 - 1'700'000'000 % 86400 + 4 * 3600;  // 12:00 UTC+8
    server->set_time(noon_china);
    LineClient player = client();
    register_account(player, "abc", "pw");
    const Pair pair = sign_in(player, "abc", "pw");

    player.send(with_pair("ad_send", pair));
    expect_reply(player, "xinxi|签到成功,获得1000金币");
    expect_reply(player, "get_ggt|9|-1");
    expect_reply(player, "jb_b|6000");  // 5000 to start with
    expect_reply(player, "jb|6000");
    player.send(with_pair("ad_send", pair));
    expect_reply(player, "xinxi|今天已经签到过了");

    // The game day turns at midnight China time (16:00 UTC), not at midnight UTC.
    server->set_time(noon_china + 11 * 3600);
    player.send(with_pair("ad_send", pair));
    expect_reply(player, "xinxi|今天已经签到过了");
    server->set_time(noon_china + 12 * 3600);

    {
        Database db(settings.db, {});
        RewardStore(db).set_member_until(1, noon_china + 12 * 3600 + 2 * 86400 + 1);
    }
    player.send(with_pair("ad_send", pair));
    expect_reply(player, "xinxi|签到成功,获得2000金币");
    expect_reply(player, "get_ggt|10|3");  // a member's claim uses no view
    expect_reply(player, "jb_b|8000");
    expect_reply(player, "jb|8000");

    LineClient again = client();
    sign_in(again, "abc", "pw");  // the sign-in replies carry the balance
}

// Connections spread over several loops while one loop runs the game: every player's
// replies come whole and in order, sign-ins (hashed on other threads) included.
TEST_F(LoopbackTest, PlayersOnSeveralLoopsGetTheirRepliesInOrder) {
    for (const int loops : {1, 3}) {
        SCOPED_TRACE(loops);
        server.reset();
        TempFolder run_folder;
        settings = test_settings(run_folder.path());
        settings.event_loops = loops;
        settings.hash_threads = 2;
        start();
        std::vector<std::unique_ptr<LineClient>> players;
        std::vector<Pair> pairs;
        for (int i = 0; i < 6; ++i) {
            players.push_back(std::make_unique<LineClient>(server->port()));
            register_account(*players.back(), "p" + std::to_string(i), "pw");
            pairs.push_back(sign_in(*players.back(), "p" + std::to_string(i), "pw"));
        }
        // Many requests in one write from every player at once, answered in one go each.
        constexpr int asked = 40;
        for (std::size_t i = 0; i < players.size(); ++i) {
            std::string burst;
            for (int n = 0; n < asked; ++n) burst += with_pair("get_ggt", pairs[i]) + ";";
            burst += with_pair("ad_send", pairs[i]) + ";";
            players[i]->send_raw(burst);
        }
        for (auto& player : players) {
            for (int n = 0; n < asked; ++n) expect_reply(*player, "get_ggt|10|-1");
            expect_reply(*player, "xinxi|签到成功,获得1000金币");
            expect_reply(*player, "get_ggt|9|-1");
            expect_reply(*player, "jb_b|6000");
        }
        const std::string log = server->stop();
        EXPECT_EQ(log.find("failed"), std::string::npos) << log;
        server.reset();
    }
}

// What the game sends unasked (the scheduler's battle lines, the chat to everybody)
// reaches players whose sockets are on loops other than the game's.
TEST_F(LoopbackTest, PushesFromTheGameReachPlayersOnEveryLoop) {
    server.reset();
    settings.event_loops = 3;
    start();
    // Connections go to the loops in turn, so three players sit on three loops.
    std::vector<std::unique_ptr<TestPlayer>> players;
    for (const char* name : {"甲", "乙", "丙"}) players.push_back(std::make_unique<TestPlayer>(server->port(), name));
    for (auto& player : players) {
        player->send("bat_start");
        player->until("ss_a");
    }
    server->advance(600);
    for (auto& player : players) EXPECT_EQ(player->until("bat_s")[0], "bat_s");

    players[0]->send("fasonglt|大家好");
    for (auto& player : players) EXPECT_EQ(player->until("chat")[3], "大家好");
    const std::string log = server->stop();
    EXPECT_EQ(log.find("failed"), std::string::npos) << log;
}

TEST_F(LoopbackTest, ClosesSilentConnectionsAndKeepsOnesThatBeat) {
    settings.idle_timeout_ms = 300;
    server.reset();
    start();
    LineClient silent = client();
    LineClient beating = client();
    // Six beats 100 ms apart last about 600 ms, twice the timeout. The beating connection outlives
    // that only if each beat restarts its idle time.
    for (int i = 0; i < 6; ++i) {
        beating.send("xintiao||");
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(silent.closed_within(2s));
    // An answer proves that this connection is still open, since beats themselves get none.
    beating.send("zhuce||pw|1.3");
    expect_reply(beating, "xinxi|账号不能为空");
    EXPECT_NE(server->stop().find("closed: idle timeout"), std::string::npos);
}

TEST_F(LoopbackTest, OneAddressCannotTakeEveryConnection) {
    settings.max_connections_per_address = 2;
    server.reset();
    start();
    std::optional<LineClient> first(std::in_place, server->port());
    LineClient second = client();
    LineClient third = client();
    EXPECT_TRUE(third.closed_within(2s));
    LineClient elsewhere(server->port(), "127.0.0.2");  // another address still gets in
    register_account(elsewhere, "abc", "pw");

    first.reset();  // a slot of the address is free again once its connection closed
    std::optional<std::string> reply;
    for (int attempt = 0; attempt < 50 && !reply; ++attempt) {
        LineClient again = client();
        again.send("zhuce||pw|1.3");
        reply = again.next(100ms);
    }
    EXPECT_EQ(reply, "xinxi|账号不能为空");
    EXPECT_NE(server->stop().find("refused: too many connections from this address"), std::string::npos);
}

TEST_F(LoopbackTest, ClosesAClientThatDoesNotReadItsReplies) {
    settings.max_buffered_bytes = 4096;
    settings.max_reply_bytes = 1024;
    server.reset();
    start();
    LineClient flooding(server->port(), 4096);
    std::string burst;
    for (int i = 0; i < 1000; ++i) burst += "zhuce||pw|1.3;";
    // Each burst is 1000 requests of 14 bytes, and each request earns a refusal that is never
    // read. The sending happens in the condition, so the body is empty; the loop ends early once
    // `send_raw` reports failure.
    for (int i = 0; i < 400 && flooding.send_raw(burst); ++i) {
    }
    EXPECT_TRUE(flooding.closed_within(5s));

    LineClient other = client();  // everybody else is still served
    register_account(other, "abc", "pw");
    EXPECT_NE(server->stop().find("the client does not read its replies"), std::string::npos);
}

TEST_F(LoopbackTest, SurvivesAnyByteStream) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    // Mostly separators and bytes of broken characters, so lines are cut, split and refused.
    const char symbols[] = "|;[]^xintiaozhucelogin2\xC3\xA9\xED\xA0\x80\xFF\x00";
    // The length is given because the literal holds a zero byte, where construction from a plain
    // pointer would stop. The - 1 drops only the terminator that the compiler adds.
    const std::string alphabet(symbols, sizeof symbols - 1);
    for (int connection = 0; connection < 4; ++connection) {
        LineClient noisy = client();
        std::string bytes(64 * 1024, '\0');
        for (char& byte : bytes) {
            // Odd connections draw from the alphabet, even ones send arbitrary bytes.
            byte = connection % 2 ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
        }
        noisy.send_raw(bytes);
        // The leading terminator ends the last noisy line.
        noisy.send_raw(";zhuce|survivor" + std::to_string(connection) + "|pw|1.3;");
        // Whatever the noise got as answers, the request after it is still served.
        bool registered = false;
        // Skips the answers to the noise until the registration's own reply. If the connection
        // closes or falls silent, `next` returns nothing and the check below fails.
        while (const auto reply = noisy.next()) {
            if (*reply == "zhuce") {
                registered = true;
                break;
            }
        }
        EXPECT_TRUE(registered) << "connection " << connection;
    }
}

}  // namespace
}  // namespace pq::server::testing
