/*
 * Keeps the password as the content of one file, turning failures into a log line and a plain
 * return value.
 */
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "engine/credentials.hpp"
#include "engine/log.hpp"
#include "engine/small_file.hpp"

namespace pq::engine {

namespace fs = std::filesystem;

FileCredentialStore::FileCredentialStore(fs::path file, std::size_t max_bytes)
    : file_(std::move(file)), max_bytes_(max_bytes) {}

std::optional<std::string> FileCredentialStore::load() {
    FileRead read = read_small_file(file_, max_bytes_);
    switch (read.status) {
        case FileRead::Status::ok: return std::move(read.contents);
        // Having no file is the normal state before a password is stored, so it is not logged.
        case FileRead::Status::missing: return std::nullopt;
        case FileRead::Status::unreadable:
        // Both failures leave the switch for the shared warning below, and the caller sees the
        // same empty result as for a missing file.
        case FileRead::Status::too_large: break;
    }
    Log::warning("remembered password file " + file_.string() + " ignored: " + read.problem);
    return std::nullopt;
}

bool FileCredentialStore::store(std::string_view password) {
    try {
        // The folder has to exist before the write; a bare file name has no parent path, so the
        // step is skipped.
        if (file_.has_parent_path()) ensure_private_folder(file_.parent_path());
        write_file_atomically(file_, password, fs::perms::owner_read | fs::perms::owner_write);
        return true;
    } catch (const std::exception& e) {
        Log::error("password not remembered: " + std::string(e.what()));
        return false;
    }
}

bool FileCredentialStore::erase() {
    // errno is read only after remove() has failed; ENOENT means the file is already gone, which
    // counts as forgotten.
    if (std::remove(file_.c_str()) == 0 || errno == ENOENT) return true;
    Log::error("remembered password not forgotten: " + std::error_code(errno, std::generic_category()).message() +
               " (" + file_.string() + ")");
    return false;
}

}  // namespace pq::engine
