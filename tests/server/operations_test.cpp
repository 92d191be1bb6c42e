// The operator's side of a server: the status port's pages and a stop that tells the
// players before it closes their connections.
#include <gtest/gtest.h>
#include <sodium.h>

#include "http_get.hpp"

#include "support/running_server.hpp"
#include "test_player.hpp"

namespace pq::server::testing {
namespace {

class OperationsTest : public ServerTest {
protected:
    void SetUp() override {
        settings.status_port = 0;
        start();
    }
    std::uint16_t status_port() const { return server->status_port().value_or(0); }
};

TEST_F(OperationsTest, TheStatusPortAnswersHealthAndMetricsAndNothingElse) {
    TestPlayer player(server->port(), "甲");
    player.ask("youjian_get|");
    player.ask("youjian_get|");
    player.line().send("youjian_get|x|y");  // a stale pair: refused at the gate
    player.next();

    const std::string health = http_get(status_port(), "/health");
    EXPECT_TRUE(health.starts_with("HTTP/1.1 200 OK\r\n")) << health;
    EXPECT_TRUE(health.ends_with("\r\n\r\nok\n")) << health;

    const std::string metrics = http_get(status_port(), "/metrics");
    EXPECT_TRUE(metrics.starts_with("HTTP/1.1 200 OK\r\n")) << metrics;
    for (const char* line : {"\npanelquest_connections 1\n", "\npanelquest_signed_in_players 1\n",
                             "\npanelquest_requests_total{command=\"youjian_get\"} 2\n",
                             "\npanelquest_replies_total{type=\"youjian_get\"} 2\n",
                             "\npanelquest_refusals_total{reason=\"stale_pair\"} 1\n",
                             "\npanelquest_sign_in_failures_total 0\n", "\npanelquest_request_seconds{quantile=\"0.99\"} ",
                             "\npanelquest_db_transactions_total{end=\"committed\"} ", "\n# TYPE panelquest_idle_battles gauge\n"})
        EXPECT_NE(metrics.find(line), std::string::npos) << line;

    const std::pair<std::string, const char*> refused[] = {
        {"GET /other HTTP/1.1\r\n\r\n", "HTTP/1.1 404 "},
        {"POST /metrics HTTP/1.1\r\n\r\n", "HTTP/1.1 405 "},
        {"nonsense\r\n\r\n", "HTTP/1.1 400 "},
        {"GET /" + std::string(5000, 'a') + " HTTP/1.1\r\n\r\n", "HTTP/1.1 400 "},
    };
    for (const auto& [request, status] : refused) EXPECT_TRUE(http_exchange(status_port(), request).starts_with(status)) << request.substr(0, 40);
    EXPECT_EQ(player.ask("youjian_get|"), "youjian_get");  // the game goes on meanwhile
}

TEST_F(OperationsTest, AStopTellsEveryPlayerBeforeClosingTheirConnection) {
    TestPlayer player(server->port(), "甲");
    server->stop();
    EXPECT_EQ(player.line().next().value_or("(none)"), "xinxi|服务器维护中,请稍后再登录");
    EXPECT_TRUE(player.line().closed_within());
}

// With the sockets on loops of their own, a stop waits for the game's work (a
// registration still being hashed) before the socket loops write the last lines and close.
TEST_F(OperationsTest, AStopOnSeveralLoopsLetsARegistrationBeingHashedFinishFirst) {
    server.reset();
    settings.event_loops = 3;
    settings.hash_threads = 1;
    settings.argon2_opslimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;  // slow enough to be in flight
    settings.argon2_memlimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    start();
    TestPlayer first(server->port(), "甲");
    TestPlayer second(server->port(), "乙");
    LineClient joining(server->port());
    // The refusal comes back once the registration after it is handed to the hashing.
    joining.send_raw("zhuce||pw|1.3;zhuce|丙|pw|1.3;");
    EXPECT_EQ(joining.next().value_or("(none)"), "xinxi|账号不能为空");
    const std::string log = server->stop();

    EXPECT_EQ(joining.next().value_or("(none)"), "zhuce");
    for (LineClient* line : {&joining, &first.line(), &second.line()}) {
        EXPECT_EQ(line->next().value_or("(none)"), "xinxi|服务器维护中,请稍后再登录");
        EXPECT_TRUE(line->closed_within());
    }
    EXPECT_EQ(log.find("failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("not read"), std::string::npos) << log;
}

}  // namespace
}  // namespace pq::server::testing
