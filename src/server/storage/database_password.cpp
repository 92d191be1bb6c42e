#include "server/storage/database_password.hpp"

#include <fstream>
#include <optional>

#include "server/storage/database.hpp"

namespace pq::server {

namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

std::string percent_encoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

/// A password in the URL itself: `scheme://user:secret@host` or a `password=` parameter.
bool holds_password(std::string_view url) { return redacted_location(url) != url; }

/// The first line of `file`, or nothing when it cannot be opened.
std::optional<std::string> first_line(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    if (line.ends_with('\r')) line.pop_back();
    return line;
}

}  // namespace

std::string with_database_password(std::string_view url, std::string_view password) {
    const char separator = url.find('?') == std::string_view::npos ? '?' : '&';
    return std::string(url) + separator + "password=" + percent_encoded(password);
}

void apply_database_password(ServerSettings& settings, const char* credentials_dir) {
    const bool named = !settings.db_password_file.empty();
    std::filesystem::path file = settings.db_password_file;
    if (!named) {
        if (credentials_dir == nullptr || *credentials_dir == '\0') return;
        file = std::filesystem::path(credentials_dir) / database_password_credential;
        std::error_code ignored;
        if (!std::filesystem::exists(file, ignored)) return;
    }
    const std::string db = settings.db.string();
    if (!is_postgres_location(db)) {
        if (named) throw SettingsError("db_password_file is for a postgresql:// db, not an SQLite file");
        return;  // a credential left for a database this server does not use
    }
    const std::optional<std::string> password = first_line(file);
    if (!password) throw SettingsError(file.string() + ": the database password cannot be read");
    if (password->empty()) return;
    if (holds_password(db))
        throw SettingsError("the db URL holds a password as well as " + file.string() + "; keep it in the file only");
    settings.db = with_database_password(db, *password);
}

}  // namespace pq::server
