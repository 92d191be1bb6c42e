/*
 * Checks the desktop platform against the real system: opening an address through another program,
 * the flags it keeps, and notifications when no service answers. The opener is a small script
 * written into a temporary folder, whose output file shows what it was given. Failures are read
 * from the captured log as well as from the return values.
 */
#include "engine/platform.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

namespace pq::engine {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::read_file;
using test::TempFolder;

// Waits for a file the opener writes; the opener runs as its own process.
bool appears(const fs::path& file) {
    // Polls every 10 ms, for about 5 seconds at most, and stops as soon as the file is there.
    for (int i = 0; i < 500 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return fs::exists(file);
}

TEST(DesktopPlatform, HandsTheAddressToTheOpenerAsOneArgumentNeverToAShell) {
    TempFolder folder;
    const fs::path seen = folder / "seen";
    // The script writes its argument count and first argument to a .part file and then renames it,
    // so the waiting test never reads a half-written file.
    const fs::path opener = folder.write(
        "opener", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + seen.string() + ".part' && mv '" + seen.string() +
                      ".part' '" + seen.string() + "'\n");
    fs::permissions(opener, fs::perms::owner_all);

    const fs::path planted = folder / "planted";
    // A shell would split this at the blank and the semicolon and run the touch commands, leaving
    // the planted file behind.
    const std::string url = "https://example.org/a b?x=1;touch " + planted.string() + "&y=$(touch " +
                            planted.string() + ")`touch " + planted.string() + "`";
    DesktopPlatform platform(DesktopPlatformOptions{.open_command = opener.string()});
    ASSERT_TRUE(platform.open_url(url));
    ASSERT_TRUE(appears(seen));
    EXPECT_EQ(read_file(seen), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(planted));
}

TEST(DesktopPlatform, AnOpenerThatCannotStartIsReportedAndTheFlagsAreKept) {
    LogCapture log;
    DesktopPlatform platform(DesktopPlatformOptions{.open_command = "panelquest-no-such-opener"});
    EXPECT_FALSE(platform.open_url("https://example.org"));
    EXPECT_FALSE(platform.open_url(""));
    EXPECT_EQ(log.count(LogType::error), 2);

    EXPECT_FALSE(platform.quit_requested());
    platform.quit();
    platform.keep_awake(true);
    platform.run_in_background(true);
    EXPECT_TRUE(platform.quit_requested());
    EXPECT_TRUE(platform.keeps_awake());
    EXPECT_TRUE(platform.runs_in_background());
}

TEST(DesktopPlatform, NotificationsWithoutANotificationServiceDoNothingAndSaySoOnce) {
    // A bus address nobody listens on: the desktop has no notification service.
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied at once, because the pointer from getenv may no longer hold after setenv.
    const std::string previous = saved ? saved : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/panelquest-bus", 1);
    {
        // The inner scope ends the platform and the log capture before the variable is restored.
        LogCapture log;
        DesktopPlatform platform;
        EXPECT_FALSE(platform.notify("灵矿成熟", "张三的灵矿"));
        EXPECT_FALSE(platform.notify("灵矿成熟", "李四的灵矿"));
        EXPECT_EQ(log.count(LogType::warning), 1);
        EXPECT_EQ(log.count(LogType::exception), 0);
    }
    // A variable that was not set before is removed instead of being left empty, so later tests in
    // this process find the environment unchanged.
    if (saved) ::setenv("DBUS_SESSION_BUS_ADDRESS", previous.c_str(), 1);
    else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace pq::engine
