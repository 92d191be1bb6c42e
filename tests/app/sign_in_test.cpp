// Registering, signing in and the account changes, against a real server on loopback.
#include <gtest/gtest.h>

#include "app/ids.hpp"
#include "client_fixture.hpp"
#include "ui/visibility.hpp"

#include <algorithm>
#include <gmock/gmock.h>

namespace pq::app {
namespace {

using namespace test_support;
using ::testing::Contains;
using ::testing::ElementsAre;

// Each test gets its own server, so accounts registered in one do not exist in another. The
// members are declared in the order they depend on each other: the client needs the server's port
// and the device, and game refers into the client.
class SignInTest : public ::testing::Test {
protected:
    // Types through the client's input path and sends nothing; a button has to be tapped
    // afterwards.
    void fill(std::string account, std::string password) {
        client.type(account_field.control.index, std::move(account));
        client.type(password_field.control.index, std::move(password));
    }

    // Waits for the registration's answer before signing in, because the server must know the
    // account first. On return the login reply has arrived and the session pair is set.
    void register_and_sign_in(const std::string& account, const std::string& password) {
        fill(account, password);
        client.tap(register_button);
        ASSERT_TRUE(client.wait_reply("zhuce"));
        client.tap(sign_in_button);
        ASSERT_TRUE(client.wait_reply("login"));
    }

    LoopbackServer server;
    GameDevice device;
    TestClient client{device, server.port()};
    denglu& game = client.game();
};

TEST_F(SignInTest, SigningInSwitchesPanelsAndCarriesTheSessionFromThenOn) {
    register_and_sign_in("hero1", "secret1");
    EXPECT_TRUE(shown(game.at(game_panel)));
    EXPECT_FALSE(shown(game.at(sign_in_panel)));
    EXPECT_TRUE(game.login);
    EXPECT_EQ(game.globe.username, "hero1");
    // Both halves must hold something, or the pair built below would be just two bars and the
    // comparisons would prove little.
    ASSERT_FALSE(game.globe.sjs.empty());
    ASSERT_FALSE(game.globe.szzz.empty());

    // The two session values end every request made after signing in, each after a bar, as in
    // "get_wupin|sjs|szzz". The login request comes before there is a pair and carries the
    // account, the password and 1.3 instead.
    const std::string pair = "|" + game.globe.sjs + "|" + game.globe.szzz;
    EXPECT_THAT(client.sent_starting("get_"), ElementsAre("get_wupin" + pair, "get_renwu_zx" + pair));
    EXPECT_THAT(client.sent_starting("bat_start"), ElementsAre("bat_start" + pair));
    EXPECT_THAT(client.sent_starting("login"), ElementsAre("login|hero1|secret1|1.3"));
    // The name and password are kept beside the session for a later sign-in to use.
    EXPECT_EQ(game.globe.name, "hero1");
    EXPECT_EQ(game.globe.password, "secret1");

    // The next request carries the pair, and the server takes it.
    client.type(new_name_field.control.index, "英雄");
    client.tap(rename_button);
    EXPECT_THAT(client.sent_starting("change_name"), ElementsAre("change_name|英雄" + pair));
    ASSERT_TRUE(client.wait_reply("change_name"));
    EXPECT_EQ(game.at(player_panel).text_in(0)->text, "英雄");
    EXPECT_THAT(client.notices(), ::testing::Contains("改名成功."));
}

// Neither account is registered, so what is stored here was stored at the tap, without waiting for
// the server to accept it.
TEST_F(SignInTest, RememberedAccountAndPasswordFollowTheRegion) {
    // Region 3 remembers the name; the password goes to the protected store, never the preferences.
    game.xuanqu_int = 3;
    fill("abc", "pw1");
    client.tap(sign_in_button);
    engine::Preferences stored = device.stored();
    EXPECT_EQ(stored.get_string("zhanghao"), "abc");
    EXPECT_FALSE(stored.has_key("mima"));
    EXPECT_EQ(device.credentials.load(), "pw1");
    // Without this wait the second tap would be ignored as a repeat of an unanswered sign-in.
    ASSERT_TRUE(client.wait_reply("xinxi"));  // no such account: the button takes taps again

    // Without the store sign-in, region 6 remembers the name like the others.
    game.xuanqu_int = 6;
    fill("def", "pw2");
    client.tap(sign_in_button);
    EXPECT_EQ(device.stored().get_string("zhanghao"), "def");
    EXPECT_EQ(device.credentials.load(), "pw2");
}

TEST_F(SignInTest, EmptyOrUnsafeFieldsSendAndStoreNothing) {
    const struct {
        const char* account;
        const char* password;
        const char* notice;
    } cases[] = {
        {"", "pw", "账号或者密码不为空"},
        {"abc", "", "账号或者密码不为空"},
        {"a|b", "pw", "不能包含特殊符号"},
        {"abc", "p;w", "不能包含特殊符号"},
    };
    for (const auto& c : cases) {
        fill(c.account, c.password);
        client.tap(sign_in_button);
        EXPECT_THAT(client.notices(), ::testing::Contains(c.notice)) << c.account << " / " << c.password;
    }
    // A name others receive may not hold the record separators either.
    fill("a[b", "pw");
    // Registering refuses more than signing in does: "[" is turned away here because the name will
    // be shown to others.
    client.tap(register_button);
    // Checked once for all the attempts above, since nothing clears the list of sent requests in
    // between.
    EXPECT_TRUE(client.sent().empty());
    EXPECT_FALSE(device.stored().has_key("zhanghao"));
    EXPECT_EQ(device.credentials.load(), std::nullopt);
    // A registration refused on the device must not count as pending.
    EXPECT_EQ(game.zhuce_int, 0);
}

// The first tap sends and sets zhuce_int to 1 without a word; the second sends again and adds the
// notice. The pending state only informs the player and does not block the button.
TEST_F(SignInTest, RegisteringTwiceBeforeAnAnswerSendsTwiceAndSaysItIsPending) {
    fill("twice", "pw");
    client.tap(register_button);
    client.tap(register_button);
    EXPECT_THAT(client.sent_starting("zhuce"), ElementsAre("zhuce|twice|pw|1.3", "zhuce|twice|pw|1.3"));
    EXPECT_THAT(client.notices(), ElementsAre("正在注册请稍后"));
    EXPECT_EQ(game.zhuce_int, 1);

    // One succeeds, the other finds the name taken; either answer ends the pending state.
    ASSERT_TRUE(client.wait_reply("zhuce"));
    // The first answer already resets the state although the second is still on its way; that one
    // must leave it at 0.
    EXPECT_EQ(game.zhuce_int, 0);
    ASSERT_TRUE(client.wait_reply("xinxi"));
    EXPECT_EQ(game.zhuce_int, 0);
    EXPECT_THAT(client.notices(), ::testing::IsSupersetOf({"注册成功!", "账号重复啦"}));
}

// Both kinds of refusal arrive as "xinxi", so the handler has to tell them apart by their text: a
// taken name ends the pending state, while a busy server leaves zhuce_int at 1.
TEST_F(SignInTest, RefusalsOtherThanATakenNameKeepTheRegistrationPending) {
    game.zhuce_int = 1;
    // Placed straight in the reply queue, as if the server had sent it; settle() then lets the
    // game handle it.
    game.message.push("xinxi|服务器忙");
    client.settle();
    EXPECT_EQ(game.zhuce_int, 1);
    EXPECT_THAT(client.notices(), ElementsAre("服务器忙"));
}

TEST_F(SignInTest, LevelsUnlockTheirFeaturesAndNeverLockThemAgain) {
    const std::vector<const engine::ControlId*> from_30_and_40{&mines_button, &skins_menu_button, &secret_realm_button,
                                                                &sky_battle_button, &boost_battle_button,
                                                                &artifacts_menu_button};
    const std::vector<const engine::ControlId*> from_80_and_130{&exp_pool_button, &rebirth_button};
    // Hidden by hand first, so that seeing them later can only be the work of a level reply.
    for (const auto* id : from_30_and_40) ui::Xianshi_dis(game.at(*id), 0);
    EXPECT_FALSE(shown(game.at(market_button)));

    game.message.push("level|1");
    client.settle();
    EXPECT_TRUE(shown(game.at(market_button))) << "the market opens from the first level";
    for (const auto* id : from_30_and_40) EXPECT_FALSE(shown(game.at(*id))) << id->name;

    // One level short of 80: the first group must be open by now and the second still closed.
    game.message.push("level|79");
    client.settle();
    for (const auto* id : from_30_and_40) EXPECT_TRUE(shown(game.at(*id))) << id->name;
    for (const auto* id : from_80_and_130) EXPECT_FALSE(shown(game.at(*id))) << id->name;

    // The replies are handled in this order, so a drop to level 1 and an unreadable level both
    // follow 130, and neither may hide what 130 has opened.
    game.message.push("level|130");
    game.message.push("level|1");
    game.message.push("level|abc");
    client.settle();
    for (const auto* id : from_30_and_40) EXPECT_TRUE(shown(game.at(*id))) << id->name;
    for (const auto* id : from_80_and_130) EXPECT_TRUE(shown(game.at(*id))) << id->name;
    // The level that is no number fails on the overlay, and changes nothing.
    ASSERT_TRUE(client.overlay());
    EXPECT_NE(client.overlay()->find("level"), std::string::npos);
}

// The login handler works through its fields in order. With the display name missing it has
// already stored the pair, switched panels and sent bat_start, but has not reached the user name
// or the login flag, which keep their initial values. The failure must not stop the queue either,
// so the next reply still shows its notice.
TEST_F(SignInTest, ReplyThatFailsShowsTheOverlayAndLaterRepliesStillRun) {
    game.message.push("login|pair1|pair2");  // no display name: the handler stops there
    game.message.push("xinxi|后面的回复");
    client.settle();
    EXPECT_EQ(game.globe.sjs, "pair1");
    EXPECT_TRUE(shown(game.at(game_panel)));
    EXPECT_THAT(client.sent_starting("bat_start"), ElementsAre("bat_start|pair1|pair2"));
    EXPECT_FALSE(game.login);
    EXPECT_EQ(game.globe.username, "");
    const auto overlay = client.overlay();
    ASSERT_TRUE(overlay);
    EXPECT_NE(overlay->find("\"login\""), std::string::npos) << *overlay;
    // The server answers the follow-up requests of the made-up pair with refusals of its own.
    EXPECT_THAT(client.notices(), Contains("后面的回复"));

    // "继续游戏" hides the overlay; the next failure shows it again with its own trace.
    engine::Node* close = game.scene.find_node(exception_overlay_close_name);
    ASSERT_TRUE(close && close->button);
    EXPECT_EQ(close->text_in(0)->text, "继续游戏");
    close->button->click();
    EXPECT_FALSE(client.overlay());
    // A different reply fails this time, so finding "level" in the overlay proves that the text
    // was replaced and not just shown again.
    game.message.push("level|x");
    client.settle();
    ASSERT_TRUE(client.overlay());
    EXPECT_NE(client.overlay()->find("\"level\""), std::string::npos) << *client.overlay();
}

// Tapping the panel's own control stands for a tap outside its card, and it closes the panel
// without sending anything.
TEST_F(SignInTest, AccountPanelOpensFromItsButtonAndClosesWhenTappedOutside) {
    EXPECT_FALSE(shown(game.at(account_panel)));
    client.tap(account_panel_button);
    EXPECT_TRUE(shown(game.at(account_panel)));
    client.tap(account_panel);
    EXPECT_FALSE(shown(game.at(account_panel)));
    EXPECT_TRUE(client.sent().empty());
}

// Each change is tried twice, first empty and then with one of the separators "]", "|" and "^".
// The empty try gives its own notice, so the shared one about special characters must appear
// exactly three times, once for each button.
TEST_F(SignInTest, AccountChangesNeedTheirFieldAndSafeText) {
    const struct {
        const engine::ControlId* button;
        const engine::ControlId* field;
        const char* empty_notice;
        const char* unsafe;
    } changes[] = {
        {&rename_button, &new_name_field, "设置的名字不为空", "a]b"},
        {&change_password_button, &new_password_field, "设置的密码不为空", "a|b"},
        {&change_account_button, &new_account_field, "设置的账号不为空", "a^b"},
    };
    for (const auto& change : changes) {
        client.type(change.field->control.index, "");
        client.tap(*change.button);
        EXPECT_THAT(client.notices(), ::testing::Contains(change.empty_notice));
        client.type(change.field->control.index, change.unsafe);
        client.tap(*change.button);
    }
    EXPECT_TRUE(client.sent().empty());
    const std::vector<std::string> notices = client.notices();
    EXPECT_EQ(std::count(notices.begin(), notices.end(), "不能包含特殊符号"), 3);
}

TEST_F(SignInTest, SigningOutShowsTheSignInPanelAndReconnectsWithoutSigningIn) {
    register_and_sign_in("leaver", "pw");
    const std::string sjs = game.globe.sjs;
    // Opened over the game so that signing out has a panel to close besides the game panel itself.
    ui::Xianshi_dis(game.at(settings_panel), 1);
    // Forgets the requests of the first sign-in, so the empty list below speaks only for the
    // sign-out and its reconnect.
    client.clear_sent();
    client.tap(sign_out_button);
    EXPECT_FALSE(shown(game.at(settings_panel)));
    EXPECT_FALSE(shown(game.at(game_panel)));
    EXPECT_TRUE(shown(game.at(sign_in_panel)));
    EXPECT_TRUE(game.connection.connected());
    EXPECT_TRUE(client.sent().empty());
    // Signing out only changes the panels and the connection: the login flag and the session pair
    // stay as they were.
    EXPECT_TRUE(game.login);
    EXPECT_EQ(game.globe.sjs, sjs);
}

TEST_F(SignInTest, TapsWhileASignInIsUnansweredAreIgnored) {
    fill("quick", "pw");
    client.tap(register_button);
    ASSERT_TRUE(client.wait_reply("zhuce"));

    // A refused sign-in frees the button for the next try.
    fill("quick", "wrong");
    // The first tap sends and the second finds a sign-in under way, so one request goes out. The
    // server's refusal then ends the wait, and the tap with the right password is accepted.
    client.tap(sign_in_button);
    client.tap(sign_in_button);
    EXPECT_THAT(client.sent_starting("login"), ElementsAre("login|quick|wrong|1.3"));
    ASSERT_TRUE(client.wait_reply("xinxi"));
    EXPECT_FALSE(game.login);

    client.clear_sent();
    fill("quick", "pw");
    client.tap(sign_in_button);
    client.tap(sign_in_button);
    client.tap(sign_in_button);
    EXPECT_THAT(client.sent_starting("login"), ElementsAre("login|quick|pw|1.3"));
    ASSERT_TRUE(client.wait_reply("login"));
    // Lets the answers to the requests that follow a sign-in arrive, since a pair that had been
    // replaced would be refused only then.
    client.settle();
    // One pair, so the requests the sign-in makes all carry the one the server holds.
    EXPECT_THAT(client.notices(), ::testing::Not(Contains("登录已失效,请重新登录")));
    EXPECT_TRUE(game.login);
}

TEST_F(SignInTest, AnUnansweredSignInFreesTheButtonAfterAWhile) {
    // With no server to reach, the sign-in is dropped with the connection: no answer comes.
    GameDevice other;
    TestClient lost{other, closed_port()};
    lost.type(account_field.control.index, "nobody");
    lost.type(password_field.control.index, "pw");
    lost.tap(sign_in_button);
    // Stops one tick before the limit, where the sign-in must still count as running; the single
    // step after it reaches answer_wait_ticks and must free the button.
    lost.client().step_fixed(SignIn::answer_wait_ticks - 1);
    EXPECT_TRUE(lost.screen().sign_in.signing_in());
    lost.client().step_fixed();
    EXPECT_FALSE(lost.screen().sign_in.signing_in());
}

TEST_F(SignInTest, ASessionReplacedElsewhereSaysSoAndDoesNotSignInAgain) {
    register_and_sign_in("twin", "pw");
    // Another panel is open when the session is lost, to check that it is closed along with the
    // game panel.
    ui::Xianshi_dis(game.at(settings_panel), 1);

    // A second device signs in to the same account on the same server, which makes the server end
    // the first session.
    GameDevice phone;
    TestClient elsewhere{phone, server.port()};
    elsewhere.type(account_field.control.index, "twin");
    elsewhere.type(password_field.control.index, "pw");
    elsewhere.tap(sign_in_button);
    ASSERT_TRUE(elsewhere.wait_reply("login"));

    // The news reaches the first client by itself, so the test ticks until the sign-in panel is
    // back. The sent list is cleared only then, so requests made while the session still held are
    // not counted below.
    ASSERT_TRUE(client.tick_until([&] { return shown(game.at(sign_in_panel)); }));
    client.clear_sent();
    EXPECT_THAT(client.notices(), Contains("账号已在别处登录,请重新登录"));
    EXPECT_FALSE(shown(game.at(game_panel)));
    EXPECT_FALSE(shown(game.at(settings_panel)));
    EXPECT_FALSE(game.login);

    // Heartbeats stop and nothing signs in by itself, so the newer session keeps the account.
    client.client().step_fixed(4 * 150);
    client.settle();
    EXPECT_TRUE(client.sent_starting("login").empty());  // nor login2
    EXPECT_TRUE(client.sent_starting("xintiao").empty());
    elsewhere.settle();
    EXPECT_TRUE(elsewhere.game().login);
    EXPECT_TRUE(shown(elsewhere.game().at(game_panel)));
    EXPECT_THAT(elsewhere.notices(), ::testing::Not(Contains("账号已在别处登录,请重新登录")));
}

// Each change waits for its reply before the next begins, because the fields, the stored name, the
// credential store and the values for reconnecting are expected to follow the server's
// confirmation.
TEST_F(SignInTest, AChangedPasswordOrAccountIsWhatTheNextSignInUses) {
    register_and_sign_in("old_name", "old_pw");

    client.type(new_password_field.control.index, "new_pw");
    client.tap(change_password_button);
    ASSERT_TRUE(client.wait_reply("change_mima"));
    client.type(new_account_field.control.index, "new_name");
    client.tap(change_account_button);
    ASSERT_TRUE(client.wait_reply("change_zhanghao"));

    EXPECT_EQ(game.input(account_field).text, "new_name");
    EXPECT_EQ(game.input(password_field).text, "new_pw");
    EXPECT_EQ(device.stored().get_string("zhanghao"), "new_name");
    EXPECT_EQ(device.credentials.load(), "new_pw");
    // A reconnect signs in with what the server now holds.
    EXPECT_EQ(game.globe.name, "new_name");
    EXPECT_EQ(game.globe.password, "new_pw");

    // Nothing is typed between signing out and signing in, so the request must be built from the
    // updated fields, and the server's login reply proves that it holds the same two values.
    client.tap(sign_out_button);
    client.clear_sent();
    client.tap(sign_in_button);
    EXPECT_THAT(client.sent_starting("login"), ElementsAre("login|new_name|new_pw|1.3"));
    ASSERT_TRUE(client.wait_reply("login"));
}

}  // namespace
}  // namespace pq::app
