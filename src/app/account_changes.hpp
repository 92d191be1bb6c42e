#pragma once

#include <string>
#include <string_view>

namespace pq::app {

class denglu;
class RememberedAccount;

/// The account panel: a new display name, password or account name, each sent only when
/// its field holds something; and signing out, which shows the sign-in panel again and
/// reconnects without signing in. A changed password or account name, once the server
/// has taken it, is what the device remembers, what the sign-in panel holds and what a
/// reconnect signs in with: the old one would only fail and count as a guess.
class AccountChanges {
public:
    static constexpr std::string_view name_empty = "设置的名字不为空";
    static constexpr std::string_view password_empty = "设置的密码不为空";
    static constexpr std::string_view account_empty = "设置的账号不为空";
    static constexpr std::string_view renamed = "改名成功.";
    static constexpr std::string_view password_changed = "改密码成功.";
    static constexpr std::string_view account_changed = "改账号成功.";

    AccountChanges(denglu& controller, RememberedAccount& account);

    void change_name();
    void change_mima();
    void change_zhanghao();

    /// Back to the sign-in panel. The session pair and the sign-in flag stay as they are,
    /// so the heartbeat goes on with the old pair until the next sign-in replaces it.
    void sign_out();

private:
    void password_taken();
    void account_taken();

    denglu& controller_;
    RememberedAccount& account_;
    std::string sent_password_;  ///< the last new password sent, taken by its answer
    std::string sent_account_;   ///< the last new account name sent, taken by its answer
};

}  // namespace pq::app
