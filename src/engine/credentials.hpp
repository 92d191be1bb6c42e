#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/paths.hpp"

namespace pq::engine {

/// Where the remembered password lives, apart from the plain preferences.
///
/// Failures never throw: they are logged, load() answers "nothing stored" and the
/// writers answer false, so a broken keyring costs the player a retype, nothing more.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    /// The remembered password, or nothing.
    virtual std::optional<std::string> load() = 0;
    virtual bool store(std::string_view password) = 0;
    /// Forgets the password; true also when none was stored.
    virtual bool erase() = 0;

    /// "file" or "secret service", for the log and the tests.
    virtual std::string_view kind() const = 0;
};

/// The password as the whole content of one file that only the user may read or write
/// (mode 0600 from the moment it exists), replaced atomically.
class FileCredentialStore final : public CredentialStore {
public:
    explicit FileCredentialStore(std::filesystem::path file, std::size_t max_bytes = 4096);

    std::optional<std::string> load() override;
    bool store(std::string_view password) override;
    bool erase() override;
    std::string_view kind() const override { return "file"; }

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::size_t max_bytes_;
};

struct SecretServiceOptions {
    std::string schema = "org.panelquest.Password";
    std::string attribute = "slot";          ///< the one attribute that names our item
    std::string slot = "remembered";         ///< its value
    std::string label = "Panelquest remembered password";  ///< what the keyring's manager shows
};

/// The desktop's secret service (through libsecret), in the default collection.
class SecretServiceStore final : public CredentialStore {
public:
    explicit SecretServiceStore(SecretServiceOptions options = {});

    /// True when a secret service answers a lookup on the session bus right now.
    static bool answers(const SecretServiceOptions& options = {});

    std::optional<std::string> load() override;
    bool store(std::string_view password) override;
    bool erase() override;
    std::string_view kind() const override { return "secret service"; }

private:
    SecretServiceOptions options_;
};

struct CredentialOptions {
    std::string file_name = "password";  ///< the file store's file, beside the preferences
    std::size_t max_file_bytes = 4096;
    SecretServiceOptions secret_service;
};

/// The store the client uses: with an overridden preferences folder always the file there
/// (tests and the headless driver never touch the desktop's keyring); otherwise the
/// secret service when it answers, else the file beside the preferences.
std::unique_ptr<CredentialStore> make_credential_store(const AppPaths& paths, const CredentialOptions& options = {});

}  // namespace pq::engine
