#pragma once

#include <string>
#include <string_view>

#include "server/settings.hpp"

namespace pq::server {

/// The name of the password file in systemd's credentials folder (`LoadCredential=`).
inline constexpr std::string_view database_password_credential = "pg-password";

/// `url` with `password` added as libpq's `password` parameter, escaped so any character
/// of it reaches the server as it is.
std::string with_database_password(std::string_view url, std::string_view password);

/// Gives a PostgreSQL `db` its password from a file, so the password is on no command
/// line and in no settings file. The file is `db_password_file`, else the credential
/// `pg-password` in `credentials_dir` (systemd's $CREDENTIALS_DIRECTORY; null or empty:
/// none) when it is there. Its first line is the password; an empty file means none.
///
/// Throws SettingsError when the named file cannot be read, names a password for an
/// SQLite database, or the URL holds a password of its own as well.
void apply_database_password(ServerSettings& settings, const char* credentials_dir);

}  // namespace pq::server
