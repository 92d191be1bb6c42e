/*
 * Picks the password store by testing the overridden folder first, so that in that case the secret
 * service is not even queried.
 */
#include "engine/credentials.hpp"
#include "engine/log.hpp"

namespace pq::engine {

std::unique_ptr<CredentialStore> make_credential_store(const AppPaths& paths, const CredentialOptions& options) {
    auto file_store = [&] {
        return std::make_unique<FileCredentialStore>(paths.preferences_dir / options.file_name, options.max_file_bytes);
    };
    if (paths.preferences_overridden) return file_store();
    // Decided once per call: nothing here falls back to the file if the service stops answering
    // later.
    if (SecretServiceStore::answers(options.secret_service))
        return std::make_unique<SecretServiceStore>(options.secret_service);
    Log::info("no secret service answers; the remembered password is kept in a file only this user can read");
    return file_store();
}

}  // namespace pq::engine
