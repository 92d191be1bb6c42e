#pragma once

#include <string_view>

#include "engine/clock.hpp"
#include "net/parts.hpp"

namespace pq::app {

class denglu;
class RememberedAccount;

/// The sign-in panel's two buttons and the replies that answer them: signing in gets the
/// session pair, switches to the game panel and asks for the first listings; the level
/// that follows unlocks features. A session the server ends because the account signed
/// in on another device says so and goes back to the sign-in panel.
class SignIn {
public:
    static constexpr std::string_view empty_fields = "账号或者密码不为空";
    static constexpr std::string_view special_characters = "不能包含特殊符号";
    static constexpr std::string_view registration_pending = "正在注册请稍后";
    static constexpr std::string_view registered = "注册成功!";
    static constexpr std::string_view account_taken = "账号重复啦";
    /// The server's word to a session whose account signed in elsewhere, before it closes.
    static constexpr std::string_view signed_in_elsewhere = "账号已在别处登录,请重新登录";
    /// How long a sign-in may go unanswered before the button takes taps again (the
    /// request may have been lost with a connection).
    static constexpr int answer_wait_ticks = 10 * engine::Clock::fixed_ticks_per_second;

    SignIn(denglu& controller, RememberedAccount& account);

    /// The sign-in button: remembers the account and sends "login". A tap while a sign-in
    /// waits for its answer does nothing: a second `login` would replace the first one's
    /// pair under the requests it is about to send.
    void sign_in();
    bool signing_in() const { return static_cast<bool>(answer_wait_); }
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
    /// The server ended this session: back to the sign-in panel on a fresh connection,
    /// signed out, so that nothing signs in again by itself and takes the account back.
    void session_replaced();
    void answered() { answer_wait_.reset(); }

    denglu& controller_;
    RememberedAccount& account_;
    engine::Clock::Subscription answer_wait_;  ///< runs while a sign-in waits for its answer
    int ticks_waited_ = 0;
};

}  // namespace pq::app
