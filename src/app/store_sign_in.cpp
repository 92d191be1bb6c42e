/*
 * Carries a store sign-in through a chain of callbacks: start() gets an access token,
 * after_sign_in() copies the store's profile into the controller's globe, shiming_fun() requests
 * the age check and age_check_result() turns its code into a status text. The steps after start()
 * use store_ without testing it, so they depend on start() having found a store. The callbacks
 * hold a plain this, so the object has to stay alive until the store has answered.
 */
#include "app/store_sign_in.hpp"

#include <string>

#include "app/denglu.hpp"
#include "app/game_store.hpp"
#include "app/ids.hpp"
#include "app/remembered_account.hpp"
#include "engine/log.hpp"
#include "net/wire.hpp"
#include "ui/visibility.hpp"

namespace pq::app {

namespace {

namespace code {
constexpr int allowed = 500;
constexpr int signed_out = 1000;
constexpr int switch_account = 1001;
constexpr int minor_refused = 1030;
constexpr int minor_time_limit = 1095;
constexpr int window_closed = 9002;
}  // namespace code

}  // namespace

StoreSignIn::StoreSignIn(denglu& controller, RememberedAccount& account) : controller_(controller), account_(account) {}

void StoreSignIn::start() {
    if (!controller_.settings.shiming) return;
    store_ = controller_.device.store;
    if (!store_) {
        engine::Log::warning("the store sign-in is switched on, but this device has no game store");
        return;
    }
    store_->init_sign_in(controller_.settings.store.client_id);
    // With a token already there, the sign-in call is skipped and the profile is fetched at once.
    if (store_->has_access_token()) {
        after_sign_in();
        return;
    }
    store_->sign_in([this](std::optional<GameStore::Error> error) {
        // An error does not end the chain: its message is shown and the profile is still
        // requested.
        if (error) set_status(error->message);
        after_sign_in();
    });
}

void StoreSignIn::after_sign_in() {
    store_->fetch_profile([this](std::optional<GameStore::Profile> profile) {
        // Without a profile the chain ends here: globe keeps its values and no age check starts.
        if (!profile) return;
        set_status("等待实名验证");
        // The id has to be in place before shiming_fun(), which reads it back from globe.storeid
        // for the request.
        controller_.globe.storeid = profile->open_id;
        controller_.globe.username = profile->name;
        shiming_fun();
        account_.zhanghao_change();
    });
}

void StoreSignIn::shiming_fun() {
    store_->start_age_check(controller_.settings.store.client_id, controller_.globe.storeid,
                            [this](int result) { age_check_result(result); });
}

void StoreSignIn::age_check_result(int result) {
    switch (result) {
        case code::allowed:
            set_status("玩家年龄:" + net::render_int(store_->age_limit()));
            store_->report_entered();
            break;
        case code::signed_out: refuse("退出账号"); break;
        case code::switch_account: refuse("点击切换账号按钮"); break;
        case code::minor_refused: refuse("未成年玩家无法进入游戏"); break;
        case code::minor_time_limit: refuse("未成年允许游戏弹窗"); break;
        case code::window_closed: refuse("实名过程中点击了关闭实名窗"); break;
        // A code outside the list changes neither the status text nor the quit button.
        default: break;
    }
}

void StoreSignIn::set_status(std::string_view text) {
    // The label is looked up by name on every call; if the node or its text component is absent,
    // the message is dropped silently.
    if (engine::Node* status = controller_.scene.find_node(store_status_name))
        if (status->text) status->text->text = std::string(text);
}

void StoreSignIn::refuse(std::string_view text) {
    set_status(text);
    ui::Xianshi_dis(controller_.at(store_quit_button), 1);
}

}  // namespace pq::app
