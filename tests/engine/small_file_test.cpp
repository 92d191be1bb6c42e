/*
 * Checks atomic writing, private folders and size-limited reading against real files in a
 * temporary folder. A write fills a temporary file beside the target, calls an optional hook, and
 * then replaces the target. Throwing from the hook stands in for a failure between the two.
 */
#include "engine/small_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_folder.hpp"

namespace pq::engine {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempFolder;

unsigned mode_of(const fs::path& file) {
    struct stat info {};
    // 0 means the file could not be examined, so a missing file also fails a check for 0600 or
    // 0700.
    if (::stat(file.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
}

TEST(AtomicWrite, AFailureBeforeTheReplaceLeavesTheTargetAndNoTemporaryFile) {
    TempFolder folder;
    const fs::path target = folder.write("password", "old");
    fs::path seen;
    unsigned seen_mode = 0;
    std::string seen_contents;
    // The temporary file is gone once the write has thrown, so its path, mode and contents have to
    // be noted inside the hook.
    auto crash = [&](const fs::path& temporary) {
        seen = temporary;
        seen_mode = mode_of(temporary);
        seen_contents = read_file(temporary);
        throw std::runtime_error("power cut");
    };
    EXPECT_THROW(write_file_atomically(target, "new secret", fs::perms::owner_read | fs::perms::owner_write, crash),
                 std::runtime_error);
    EXPECT_EQ(seen.parent_path(), folder.path());  // same folder, so the rename cannot cross devices
    EXPECT_EQ(seen_mode, 0600u);
    EXPECT_EQ(seen_contents, "new secret");  // complete before anything replaces the target
    EXPECT_FALSE(fs::exists(seen));
    EXPECT_EQ(read_file(target), "old");

    write_file_atomically(target, "new secret", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read_file(target), "new secret");
    EXPECT_EQ(mode_of(target), 0600u);
}

TEST(AtomicWrite, MakesMissingFoldersForTheUserAlone) {
    TempFolder folder;
    const fs::path deep = folder / "a" / "b";
    ensure_private_folder(deep);
    EXPECT_TRUE(fs::is_directory(deep));
    // Both levels were missing, and each new one must be 0700, not just the last.
    EXPECT_EQ(mode_of(folder / "a"), 0700u);
    EXPECT_EQ(mode_of(deep), 0700u);
    // The write does not create folders itself; a caller has to do that first, as with
    // ensure_private_folder above.
    EXPECT_THROW(write_file_atomically(folder / "missing" / "file", "x", fs::perms::owner_read), std::system_error);
}

TEST(SmallFileRead, TellsMissingFromUnreadableAndTooLarge) {
    TempFolder folder;
    EXPECT_EQ(read_small_file(folder / "none", 10).status, FileRead::Status::missing);
    EXPECT_EQ(read_small_file(folder.path(), 10).status, FileRead::Status::unreadable);
    const auto file = folder.write("f", "0123456789");
    // The limit is inclusive: ten bytes pass with a limit of 10 and are too large for 9.
    EXPECT_EQ(read_small_file(file, 10).contents, "0123456789");
    EXPECT_EQ(read_small_file(file, 9).status, FileRead::Status::too_large);
}

}  // namespace
}  // namespace pq::engine
