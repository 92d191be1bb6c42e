#pragma once

#include <string>
#include <string_view>

namespace pq::app {

class denglu;

/// The account the device remembers: the name in the preference "zhanghao", the password
/// in the protected credential store. Regions 5 to 7 take the store's account instead, but
/// only while the store sign-in runs (the setting `shiming` on and a store on the device);
/// otherwise they behave like the others. Earlier versions kept the password in the plain
/// preference "mima"; it is moved out once.
class RememberedAccount {
public:
    static constexpr std::string_view account_key = "zhanghao";
    static constexpr std::string_view legacy_password_key = "mima";
    static constexpr int last_remembering_region = 4;  ///< regions above sign in through the store

    explicit RememberedAccount(denglu& controller) : controller_(controller) {}

    /// Whether the account field holds the store's account, read-only: regions 5 to 7
    /// while the store sign-in runs.
    bool store_account_applies() const;

    /// The account field by region: the store account, read-only, where it applies; else
    /// editable with the remembered name (or empty).
    void zhanghao_change();

    /// Start-up: the remembered name and password into the two fields.
    void fill_fields();

    /// A sign-in or register tap: the name (unless the store's account applies) and the
    /// password are remembered, and the preferences saved.
    void remember(const std::string& account, const std::string& password);

private:
    /// The remembered password; a plain "mima" left by an earlier version is moved into
    /// the protected store on the way, and removed once the store has it.
    std::string remembered_password();

    denglu& controller_;
};

}  // namespace pq::app
