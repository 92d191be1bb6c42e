/*
 * Carries sign-in details between the two input fields, the preferences and the credential store.
 * One region test steers both directions: it picks what the account field shows and whether a
 * submitted name is written back. The password ignores the region, so all regions share one.
 */
#include "app/remembered_account.hpp"

#include "app/denglu.hpp"
#include "app/ids.hpp"
#include "engine/log.hpp"

namespace pq::app {

bool RememberedAccount::store_account_applies() const {
    const int region = controller_.xuanqu_int;
    // Region 4 gives false, 5 to 7 give true, and 8 fails the upper bound.
    const bool store_region = region > last_remembering_region && region <= 7;
    // Without the store sign-in nothing fills a read-only field, and the region would be
    // one nobody can sign in to.
    return store_region && controller_.settings.shiming && controller_.device.store != nullptr;
}

void RememberedAccount::zhanghao_change() {
    engine::InputField& field = controller_.input(account_field);
    if (store_account_applies()) {
        field.read_only = true;
        field.text = controller_.globe.storeid;
    } else {
        field.read_only = false;
        field.text = controller_.device.preferences.get_string(account_key);
    }
}

void RememberedAccount::fill_fields() {
    engine::Preferences& preferences = controller_.device.preferences;
    // Leaves `read_only` alone, so running this after `zhanghao_change` in a store region would
    // replace the store id with the remembered name, if one is kept.
    if (preferences.has_key(account_key)) controller_.input(account_field).text = preferences.get_string(account_key);
    if (std::string password = remembered_password(); !password.empty())
        controller_.input(password_field).text = std::move(password);
}

std::string RememberedAccount::remembered_password() {
    engine::CredentialStore& credentials = controller_.device.credentials;
    // A stored password wins, even an empty one; the old preference is read only when nothing was
    // loaded.
    if (auto stored = credentials.load()) return *stored;

    engine::Preferences& preferences = controller_.device.preferences;
    if (!preferences.has_key(legacy_password_key)) return {};
    std::string legacy = preferences.get_string(legacy_password_key);
    // Keep the plain copy until the protected store really holds it: nothing is lost.
    if (credentials.store(legacy)) {
        // With the key gone, later calls stop at the `has_key` check; after a refusal the next
        // call tries again.
        preferences.delete_key(legacy_password_key);
        preferences.save();
    } else {
        engine::Log::warning("the remembered password stays in the preferences: the credential store refused it");
    }
    return legacy;
}

void RememberedAccount::remember(const std::string& account, const std::string& password) {
    engine::Preferences& preferences = controller_.device.preferences;
    // Writing here in a store region would overwrite the name the other regions show.
    if (!store_account_applies()) preferences.set_string(account_key, account);
    controller_.device.credentials.store(password);
    preferences.save();
}

}  // namespace pq::app
