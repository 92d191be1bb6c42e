// The game store's sign-in and age check, behind the setting that is off as shipped.
#include <gtest/gtest.h>

#include "app/game_store.hpp"
#include "app/ids.hpp"
#include "client_fixture.hpp"
#include "ui/visibility.hpp"

namespace pq::app {
namespace {

using namespace test_support;

/// Answers every call at once, as the test sets it up, and remembers what it was asked.
class StoreDouble final : public GameStore {
public:
    // The defaults describe the smooth path: a token is there, a profile comes back, and the age
    // check answers 500, the code that lets the player in. A test changes just the part it wants
    // to go wrong.
    bool token = true;
    std::optional<Error> sign_in_error;
    std::optional<Profile> profile = Profile{"store-7", "店铺玩家"};
    int age_check_code = 500;

    std::string initialised_with;
    bool interactive_sign_in = false;
    std::string age_checked_for;
    bool entered = false;
    // The callback is kept so that a test can send further codes long after the check began. It
    // leads back into the client, so it may be called only while that client is alive.
    AgeCheckResult result;

    void init_sign_in(const std::string& client_id) override { initialised_with = client_id; }
    bool has_access_token() override { return token; }
    void sign_in(SignedIn done) override {
        interactive_sign_in = true;
        // Answering inside the call means the whole sign-in has run its course when the client's
        // start returns, and the tests need no ticks to wait for it.
        done(sign_in_error);
    }
    void fetch_profile(ProfileReady done) override { done(profile); }
    void start_age_check(const std::string&, const std::string& store_id, AgeCheckResult on_result) override {
        age_checked_for = store_id;
        // Stored before it is called, so the callback is in place even if the first answer leads
        // straight to a later use.
        result = on_result;
        on_result(age_check_code);
    }
    int age_limit() override { return 18; }
    void report_entered() override { entered = true; }
    void open_review_page(const std::string&) override {}
};

class StoreSignInTest : public ::testing::Test {
protected:
    // Region 6 is one of the store's regions, and the choice has to be stored before start-up
    // reads it.
    StoreSignInTest() { device.preferences.set_int("xuanqu", 6); }

    // Builds and starts a client with the store sign-in on or off. The store double is handed over
    // in both cases, so when nothing runs it is the setting that stops it and not a missing store.
    std::unique_ptr<Client> start(bool shiming) {
        Settings settings = test_settings();
        settings.shiming = shiming;
        settings.store.client_id = "client-1";
        Device pieces = device.device();
        // The client gets a plain pointer; the fixture owns the double and outlives the client,
        // which is local to the test.
        pieces.store = &store;
        auto client = std::make_unique<Client>(test_options(server.port(), std::move(settings)), pieces);
        client->start();
        return client;
    }

    // Looks the label up by name on each call, so it reads the text of the moment; the scene must
    // contain that node.
    static std::string status(Client& client) { return client.scene()->find_node(store_status_name)->text->text; }

    LoopbackServer server;
    GameDevice device;
    StoreDouble store;
};

TEST_F(StoreSignInTest, OffAsShippedSoNothingRunsAndTheStoreRegionsTakeTypedAccounts) {
    device.preferences.set_string("zhanghao", "abc");
    auto client = start(false);
    denglu& game = *client->controller();
    // An empty id shows that init_sign_in was not called at all, since the settings do carry a
    // client id.
    EXPECT_TRUE(store.initialised_with.empty());
    EXPECT_EQ(game.globe.storeid, "");
    // Region 6 behaves like the others: the remembered account, editable, and remembered anew.
    EXPECT_FALSE(game.input(account_field).read_only);
    EXPECT_EQ(game.input(account_field).text, "abc");
    game.input(account_field).text = "def";
    game.input(password_field).text = "pw";
    game.button(sign_in_button).click();
    EXPECT_EQ(device.stored().get_string("zhanghao"), "def");
}

TEST_F(StoreSignInTest, StoreAccountFillsTheLockedFieldAndTheAgeCheckLetsThePlayerIn) {
    auto client = start(true);
    denglu& game = *client->controller();
    EXPECT_EQ(store.initialised_with, "client-1");
    // The token was there, so the profile is fetched without asking the player to sign in.
    EXPECT_FALSE(store.interactive_sign_in);
    EXPECT_EQ(game.globe.storeid, "store-7");
    EXPECT_EQ(game.globe.username, "店铺玩家");
    EXPECT_EQ(store.age_checked_for, "store-7");
    EXPECT_TRUE(store.entered);
    // The 18 comes from the double's age_limit.
    EXPECT_EQ(status(*client), "玩家年龄:18");
    EXPECT_TRUE(game.input(account_field).read_only);
    EXPECT_EQ(game.input(account_field).text, "store-7");
    // The store's account is not remembered as a typed one; the password is.
    game.input(password_field).text = "pw";
    game.button(sign_in_button).click();
    EXPECT_FALSE(device.stored().has_key("zhanghao"));
    EXPECT_EQ(device.credentials.load(), "pw");
}

TEST_F(StoreSignInTest, FailedStoreSignInShowsTheStoresWordsAndGoesOn) {
    // No token forces the interactive sign-in, which answers with the error. The profile is
    // emptied as well, so no store id can arrive by that way.
    store.token = false;
    store.sign_in_error = GameStore::Error{"网络不可用"};
    store.profile.reset();
    auto client = start(true);
    EXPECT_TRUE(store.interactive_sign_in);
    EXPECT_EQ(status(*client), "网络不可用");
    EXPECT_EQ(client->controller()->globe.storeid, "");
}

TEST_F(StoreSignInTest, AgeCheckRefusalsOfferTheQuitButton) {
    // The start itself passes with 500; the refusals are then sent one after another through the
    // callback kept by the double.
    auto client = start(true);
    denglu& game = *client->controller();
    const struct {
        int code;
        const char* status;
    } refusals[] = {
        {1000, "退出账号"},
        {1001, "点击切换账号按钮"},
        {1030, "未成年玩家无法进入游戏"},
        {1095, "未成年允许游戏弹窗"},
        {9002, "实名过程中点击了关闭实名窗"},
    };
    for (const auto& refusal : refusals) {
        // The quit button is hidden before each code, otherwise the one shown for the previous
        // refusal would let the check pass.
        ui::Xianshi_dis(game.at(store_quit_button), 0);
        store.result(refusal.code);
        EXPECT_EQ(status(*client), refusal.status) << refusal.code;
        EXPECT_TRUE(shown(game.at(store_quit_button))) << refusal.code;
    }
    ui::Xianshi_dis(game.at(store_quit_button), 0);
    store.result(4242);  // a code nobody knows changes nothing
    // The text of 9002, the last refusal in the table, is still up, and the button hidden just
    // before stays hidden.
    EXPECT_EQ(status(*client), "实名过程中点击了关闭实名窗");
    EXPECT_FALSE(shown(game.at(store_quit_button)));
}

}  // namespace
}  // namespace pq::app
