#pragma once

#include <string_view>

namespace pq::app {

class denglu;
class GameStore;
class RememberedAccount;

/// Signing in through the game store and its age check, for the store regions. Runs only
/// when the setting `shiming` is on and the device has a store; otherwise nothing here
/// runs and the store account stays empty.
class StoreSignIn {
public:
    StoreSignIn(denglu& controller, RememberedAccount& account);

    /// Wake-up: starts the store sign-in when the integration is on.
    void start();

    /// The age check's answer, by its result code.
    void age_check_result(int code);

private:
    void after_sign_in();
    void shiming_fun();
    void set_status(std::string_view text);
    void refuse(std::string_view text);

    denglu& controller_;
    RememberedAccount& account_;
    GameStore* store_ = nullptr;
};

}  // namespace pq::app
