// The client through a server restart: the real server stopped and started again under a
// client driven headless, one script line at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/programs.hpp"
#include "support/temp_folder.hpp"

namespace pq::e2e {
namespace {

using nlohmann::json;

Conversation::Wanted dump_wanted(std::string_view control) {
    return [control = std::string(control)](const json& line) { return line.value("control", "") == control; };
}

TEST(Reconnect, AServerRestartShowsTheBannerThenTheGameSignsInAgainAndGoesOn) {
    test::TempFolder folder;
    ServerProcess server(folder.path());
    const auto banner_picture = std::getenv("PQ_KEEP_SCREENSHOT") ? std::filesystem::path(std::getenv("PQ_KEEP_SCREENSHOT")) : folder.path() / "banner.png";
    Conversation client(client_program,
                        {"--headless", "--script", "-", "--server", server.address(), "--prefs-dir",
                         (folder.path() / "prefs").string(), "--log-wire"},
                        {folder.path() / "home"});
    for (const char* line : {"tap-name tongyi", "tap arry_button 49", "type 0 重连玩家", "type 1 pw-restart",
                             "tap arry_button 0", "wait-reply zhuce", "tap arry_button 1", "wait-reply login",
                             "dump arry_text 88"})
        client.say(line);
    const json before = client.await(dump_wanted("arry_text 88"));
    EXPECT_EQ(before["shown"], false) << before;

    server.stop();
    // The next heartbeat finds the connection closed and the server gone: the banner, no overlay.
    client.say("ticks 400");
    client.say("dump arry_text 88");
    const json down = client.await(dump_wanted("arry_text 88"));
    EXPECT_EQ(down["shown"], true) << down;
    EXPECT_EQ(down["texts"], json::array({"与服务器的连接已断开,正在重新连接…"}));
    client.say("screenshot " + banner_picture.string());
    client.await([](const json& line) { return line.contains("screenshot"); });

    server.start();
    client.say("wait-reply login 3000");
    client.say("dump arry_text 88");
    client.say("dump arry_image 0");
    const json back = client.await(dump_wanted("arry_text 88"));
    EXPECT_EQ(back["shown"], false) << back;
    EXPECT_EQ(client.await(dump_wanted("arry_image 0"))["shown"], true) << "still on the game screen";

    const Finished ended = client.finish();
    EXPECT_EQ(ended.status, 0) << ended.err;
    std::vector<std::string> sent_after_restart;
    bool restarted = false;
    for (const json& line : client.lines()) {
        EXPECT_FALSE(line.contains("overlay")) << line;
        EXPECT_FALSE(line.contains("error")) << line;
        if (line.contains("screenshot")) restarted = true;
        if (restarted && line.contains("sent")) sent_after_restart.push_back(line["sent"]);
    }
    // Signed in again with login2; the new session restarts the listings and the battle stream.
    ASSERT_FALSE(sent_after_restart.empty());
    EXPECT_EQ(sent_after_restart.front(), "login2|重连玩家|***|1.3");
    EXPECT_NE(std::find(sent_after_restart.begin(), sent_after_restart.end(), "bat_start|***|***"),
              sent_after_restart.end());
    server.stop();  // its log is whole once it has stopped
    EXPECT_NE(server.log().find("signed in as player 1"), std::string::npos) << server.log();
    EXPECT_TRUE(std::filesystem::exists(banner_picture));
}

}  // namespace
}  // namespace pq::e2e
