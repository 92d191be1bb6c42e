/*
 * Reads small files whole and replaces them through a synced temporary file and a rename. Writing
 * reports trouble by throwing, while reading returns a status and a message for file errors.
 * Descriptor closes what either path leaves open. The order of steps in the writer is what makes
 * the replacement crash-safe.
 */
#include "engine/small_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace pq::engine {

namespace fs = std::filesystem;

namespace {

// The error number comes in by value, so building the message here cannot change it.
[[noreturn]] void fail(const std::string& what, const fs::path& file, int error) {
    throw std::system_error(error, std::generic_category(), what + " " + file.string());
}

// Closes on every path out; a close that reports an error is checked where it matters.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Hands the number over and leaves -1 behind, so the destructor does not close it a second
    // time.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

void write_all(int fd, std::string_view bytes, const fs::path& file) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            fail("cannot write", file, errno);
        }
        // One write may take fewer bytes than offered: if 4 of 10 are written, the view keeps the
        // last 6 for the next round.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The rename is durable only once the folder's entry is on disk too. Some file systems
// cannot sync a folder; the file itself is already safe then, so that is not an error.
void sync_folder(const fs::path& folder) {
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

void ensure_private_folder(const fs::path& folder) {
    if (folder.empty() || fs::is_directory(folder)) return;
    // Parents are made first. The root is its own parent, so the empty path is passed instead to
    // end the recursion; a relative path reaches the empty path by itself.
    ensure_private_folder(folder.parent_path() == folder ? fs::path() : folder.parent_path());
    // create_directory returns false when the folder already exists, so only a folder made here
    // has its permissions changed.
    if (fs::create_directory(folder)) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
}

void write_file_atomically(const fs::path& target, std::string_view contents, fs::perms mode,
                           const BeforeReplace& before_replace) {
    // A bare name such as "prefs.json" has no parent path, so the current folder is used. The
    // temporary file must be on the target's file system for the rename to work.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (folder / (target.filename().string() + ".tmp-XXXXXX")).string();

    // mkostemp makes the file 0600 before any byte is in it; close-on-exec keeps it out
    // of the programs we start.
    Descriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.get() < 0) fail("cannot create a temporary file beside", target, errno);
    // mkostemp has replaced the X characters in `pattern` by now, so this is the real name.
    const fs::path temporary(pattern);
    try {
        // Unlike a mode given when a file is created, fchmod is not reduced by the umask.
        if (::fchmod(fd.get(), static_cast<mode_t>(mode)) != 0) fail("cannot set the mode of", temporary, errno);
        write_all(fd.get(), contents, temporary);
        // Syncing before the rename keeps the new name from reaching the disk ahead of the bytes.
        if (::fsync(fd.get()) != 0) fail("cannot sync", temporary, errno);
        // Closed by hand because the destructor would drop an error reported here.
        if (::close(fd.release()) != 0) fail("cannot close", temporary, errno);
        if (before_replace) before_replace(temporary);
        if (::rename(temporary.c_str(), target.c_str()) != 0) fail("cannot replace", target, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    sync_folder(folder);
}

FileRead read_small_file(const fs::path& file, std::size_t max_bytes) {
    FileRead result;
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // Only ENOENT counts as missing, which is the status a new FileRead starts with.
        if (errno == ENOENT) return result;
        result.status = FileRead::Status::unreadable;
        result.problem = std::strerror(errno);
        return result;
    }
    struct stat info {};
    // Checks the open descriptor rather than the path, so the file examined is the one read. A
    // folder can be opened read-only and is turned away here.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = FileRead::Status::unreadable;
        result.problem = "not a regular file";
        return result;
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.status = FileRead::Status::unreadable;
            result.problem = std::strerror(errno);
            return result;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        // Exactly `max_bytes` is accepted. Checking after each chunk means at most one buffer
        // beyond the limit is held, however large the file is.
        if (bytes.size() > max_bytes) {
            result.status = FileRead::Status::too_large;
            result.problem = "larger than " + std::to_string(max_bytes) + " bytes";
            return result;
        }
    }
    result.status = FileRead::Status::ok;
    result.contents = std::move(bytes);
    return result;
}

}  // namespace pq::engine
