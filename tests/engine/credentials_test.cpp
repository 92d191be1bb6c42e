/*
 * Stores, reloads and erases a password through the file store, and checks when
 * make_credential_store() settles on that store. Each test works in a temporary folder of its own,
 * so no real password is touched. The files are also looked at directly, to confirm their place
 * and permissions.
 */
#include "engine/credentials.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

namespace pq::engine {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::TempFolder;

TEST(FileCredentialStore, KeepsThePasswordExactlyInAFileOnlyTheUserCanRead) {
    TempFolder folder;
    // The folder "new" does not exist yet, so store() has to create it.
    FileCredentialStore store(folder / "new" / "password");
    EXPECT_EQ(store.load(), std::nullopt);
    EXPECT_TRUE(store.erase());  // nothing stored is not a failure

    // Spaces, separators, a line break and multi-byte characters show that nothing is trimmed,
    // split or escaped on the way.
    const std::string password = "密码 with spaces|;\nand a line";
    ASSERT_TRUE(store.store(password));
    struct stat info {};
    ASSERT_EQ(::stat(store.file().c_str(), &info), 0);
    // The mask removes the file type bits and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A second store object on the same path proves that the password comes from the disk and not
    // from memory.
    EXPECT_EQ(FileCredentialStore(store.file()).load(), password);

    ASSERT_TRUE(store.store("second"));
    EXPECT_EQ(store.load(), "second");
    EXPECT_TRUE(store.erase());
    EXPECT_EQ(store.load(), std::nullopt);
}

TEST(FileCredentialStore, AnOversizedFileIsIgnoredWithAWarning) {
    TempFolder folder;
    const auto file = folder.write("password", std::string(100, 'x'));
    LogCapture log;
    // The limit is 64 bytes and the file holds 100, so it counts as nothing stored.
    EXPECT_EQ(FileCredentialStore(file, 64).load(), std::nullopt);
    EXPECT_EQ(log.count(LogType::warning), 1);
}

TEST(CredentialStoreChoice, AnOverriddenFolderAlwaysMeansTheFileThere) {
    TempFolder folder;
    AppPaths paths;
    paths.preferences_dir = folder.path();
    paths.preferences_overridden = true;
    auto store = make_credential_store(paths);
    ASSERT_EQ(store->kind(), "file");
    ASSERT_TRUE(store->store("pw"));
    EXPECT_TRUE(fs::exists(folder / "password"));
}

TEST(CredentialStoreChoice, WithoutASecretServiceTheFileBesideThePreferencesIsUsed) {
    TempFolder folder;
    // No session bus to reach: the secret service cannot answer.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (folder / "no-bus").string()).c_str(), 1);
    AppPaths paths;
    paths.preferences_dir = folder / "config";
    CredentialOptions options;
    options.file_name = "remembered";
    auto store = make_credential_store(paths, options);
    EXPECT_EQ(store->kind(), "file");
    ASSERT_TRUE(store->store("pw"));
    // Both the folder, absent until now, and the name given in the options must be used.
    EXPECT_TRUE(fs::exists(folder / "config" / "remembered"));
}

}  // namespace
}  // namespace pq::engine
