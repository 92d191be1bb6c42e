#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace pq::engine {

// Whole-file reads and crash-safe replacement of the small files the client keeps on the
// device (preferences, the remembered password).

/// Creates `folder` and its missing parents; the folders made here are the user's alone.
/// Throws std::filesystem::filesystem_error.
void ensure_private_folder(const std::filesystem::path& folder);

/// Runs once the temporary file is complete and synced, just before it replaces the target.
using BeforeReplace = std::function<void(const std::filesystem::path& temporary)>;

/// Replaces `target` with `contents` so that a reader, or the next start after a crash,
/// finds the old file whole or the new one whole, never a mix: the bytes go to a
/// temporary file in the same folder (created with `mode` from the start), which is
/// synced and then renamed over the target.
///
/// Throws std::system_error; the temporary file is removed and the target left as it was.
void write_file_atomically(const std::filesystem::path& target, std::string_view contents,
                           std::filesystem::perms mode, const BeforeReplace& before_replace = {});

struct FileRead {
    enum class Status { ok, missing, unreadable, too_large };
    Status status = Status::missing;
    std::string contents;  ///< when ok
    std::string problem;   ///< when unreadable or too large: what went wrong, for a person
};

/// Reads a whole regular file of at most `max_bytes`.
FileRead read_small_file(const std::filesystem::path& file, std::size_t max_bytes);

}  // namespace pq::engine
