#pragma once

#include <string_view>

#include "net/parts.hpp"

namespace pq::app {

class denglu;
class RememberedAccount;

/// The sign-in panel's two buttons and the replies that answer them: signing in gets the
/// session pair, switches to the game panel and asks for the first listings; the level
/// that follows unlocks features.
class SignIn {
public:
    static constexpr std::string_view empty_fields = "账号或者密码不为空";
    static constexpr std::string_view special_characters = "不能包含特殊符号";
    static constexpr std::string_view registration_pending = "正在注册请稍后";
    static constexpr std::string_view registered = "注册成功!";
    static constexpr std::string_view account_taken = "账号重复啦";

    SignIn(denglu& controller, RememberedAccount& account);

    /// The sign-in button: remembers the account and sends "login".
    void sign_in();
    /// The register button: remembers the account and sends "zhuce"; a second tap before
    /// the answer sends again and says a registration is under way.
    void register_account();

    void xinxi(const net::Parts& parts);
    void zhuce(const net::Parts& parts);
    void login(const net::Parts& parts);
    void level(const net::Parts& parts);

private:
    /// The typed account and password, checked and remembered; false (with its notice)
    /// when they cannot be sent. `account_is_name`: the account becomes a record field.
    bool take_fields(bool account_is_name);

    denglu& controller_;
    RememberedAccount& account_;
};

}  // namespace pq::app
