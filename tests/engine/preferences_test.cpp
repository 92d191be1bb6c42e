/*
 * Saves and reloads preferences in temporary folders and checks what becomes of damaged files and
 * interrupted saves. A store reads prefs.json when it is constructed, setters change it in memory,
 * and save writes the file, so a new Preferences on the same folder shows what reached the disk.
 * Contents it cannot accept are moved aside with a warning, and the store starts empty. A
 * LogCapture has to exist before the call whose messages it counts.
 */
#include "engine/preferences.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "support/log_capture.hpp"
#include "support/temp_folder.hpp"

namespace pq::engine {
namespace {

namespace fs = std::filesystem;
using test::LogCapture;
using test::read_file;
using test::TempFolder;

TEST(Preferences, TypedValuesSurviveASaveAndAWrongKindGivesTheFallback) {
    TempFolder folder;
    const fs::path where = folder / "config" / "panelquest";
    {
        Preferences prefs(where);
        EXPECT_FALSE(prefs.has_key("sound"));
        EXPECT_EQ(prefs.get_float("sound", 1.0f), 1.0f);
        prefs.set_float("sound", 0.25f);
        prefs.set_int("xuanqu", -7);
        prefs.set_string("zhanghao", "玩家|一");
        prefs.set_string("yinsi1", "1");
        prefs.set_int("gone", 3);
        prefs.delete_key("gone");
        prefs.delete_key("never there");
        ASSERT_TRUE(prefs.save());
    }
    struct stat info {};
    ASSERT_EQ(::stat((where / "prefs.json").c_str(), &info), 0);
    // The mask keeps just the permission bits: the owner alone may read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    Preferences prefs(where);
    EXPECT_EQ(prefs.get_float("sound"), 0.25f);
    EXPECT_EQ(prefs.get_int("xuanqu"), -7);
    EXPECT_EQ(prefs.get_string("zhanghao"), "玩家|一");
    EXPECT_FALSE(prefs.has_key("gone"));
    // A key of another kind reads as absent for that getter, but it is there.
    EXPECT_TRUE(prefs.has_key("yinsi1"));
    EXPECT_EQ(prefs.get_int("yinsi1", 42), 42);
    EXPECT_EQ(prefs.get_string("xuanqu", "none"), "none");
    prefs.set_int("yinsi1", 5);  // setting replaces the kind too
    EXPECT_EQ(prefs.get_string("yinsi1", "replaced"), "replaced");

    // These bytes are not valid UTF-8, and JSON has no infinity. Both are refused at the setter,
    // before they can spoil a save, and the old value stays.
    EXPECT_THROW(prefs.set_string("zhanghao", "\xff\xfe"), std::invalid_argument);
    EXPECT_THROW(prefs.set_float("sound", std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_EQ(prefs.get_string("zhanghao"), "玩家|一");
}

struct DamagedCase {
    const char* label;
    std::string contents;  // empty: a folder stands where the file should be
};

// Cases print as their label, so test names stay short and the same from run to run.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.label; }

class PreferencesDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(PreferencesDamaged, IsReportedOnceKeptAsideAndReplacedByAnEmptyStore) {
    TempFolder folder;
    const fs::path file = folder / "prefs.json";
    if (GetParam().contents.empty()) fs::create_directory(file);
    else folder.write("prefs.json", GetParam().contents);

    LogCapture log;
    // The limit of 256 bytes makes the TooLarge case, with 300 letters in its string, fail on
    // size.
    Preferences prefs(folder.path(), PreferencesOptions{.max_file_bytes = 256});
    EXPECT_EQ(log.count(LogType::warning), 1);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].text.find("prefs.json.damaged"), std::string::npos) << log.messages[0].text;
    EXPECT_FALSE(prefs.has_key("sound"));

    const fs::path aside = folder / "prefs.json.damaged";
    ASSERT_TRUE(fs::exists(aside));
    if (!GetParam().contents.empty()) {
        EXPECT_EQ(read_file(aside), GetParam().contents);
    }

    prefs.set_int("xuanqu", 2);
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(Preferences(folder.path()).get_int("xuanqu"), 2);
    if (!GetParam().contents.empty()) {
        EXPECT_EQ(read_file(aside), GetParam().contents);
    }
}

// 4294967296 is 2^32 and would be cut down to 0 in 32 bits; 18446744073709551615 is 2^64 - 1 and
// would turn into -1 as a signed number. Narrowing without a range check would let both in as
// ordinary values. 1e300 fits a double but not a float.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferencesDamaged,
    ::testing::Values(DamagedCase{"NotJson", "{\"format\": 1, \"values\": {"},
                      DamagedCase{"TornWrite", "{\"format\": 1, \"values\": {\"sound\": {\"fl"},
                      DamagedCase{"OtherFormat", R"({"format": 2, "values": {}})"},
                      DamagedCase{"IntOutOfRange", R"({"format": 1, "values": {"x": {"int": 4294967296}}})"},
                      DamagedCase{"IntWrappingAround", R"({"format": 1, "values": {"x": {"int": 18446744073709551615}}})"},
                      DamagedCase{"FloatOutOfRange", R"({"format": 1, "values": {"x": {"float": 1e300}}})"},
                      DamagedCase{"UnknownKind", R"({"format": 1, "values": {"x": {"bool": true}}})"},
                      DamagedCase{"TooLarge", R"({"format": 1, "values": {"x": {"string": ")" + std::string(300, 'a') + "\"}}}"},
                      DamagedCase{"FolderInItsPlace", ""}),
    [](const auto& param_info) { return std::string(param_info.param.label); });

// Constructing a store is enough to move a damaged file aside, so each store is dropped at once.
// The first file keeps its name and the next one takes a number.
TEST(Preferences, ASecondDamagedFileDoesNotReplaceTheFirst) {
    TempFolder folder;
    folder.write("prefs.json", "first");
    { Preferences prefs(folder.path()); }
    folder.write("prefs.json", "second");
    { Preferences prefs(folder.path()); }
    EXPECT_EQ(read_file(folder / "prefs.json.damaged"), "first");
    EXPECT_EQ(read_file(folder / "prefs.json.damaged.1"), "second");
}

// The process may only grow files up to `bytes` while this lives: a real write failure
// in the middle of a save, as a full disk gives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Crossing the limit sends SIGXFSZ, which by default ends the process; when it is ignored
        // the write fails with an error that save can report.
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        // Only the soft limit drops, because a lowered hard limit cannot be raised again without
        // privileges.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Limit first, then handler: in the other order a write in between could still cross the limit
    // and end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

TEST(Preferences, AnInterruptedSaveLeavesTheOldFileWholeAndSaysSo) {
    TempFolder folder;
    {
        Preferences prefs(folder.path());
        prefs.set_string("zhanghao", "old");
        ASSERT_TRUE(prefs.save());
    }
    const std::string before = read_file(folder / "prefs.json");

    Preferences prefs(folder.path());
    // 200 values of 50 letters come to at least 10000 bytes, far beyond the old file's size plus
    // 100, so the write stops part way.
    for (int i = 0; i < 200; ++i) prefs.set_string("key" + std::to_string(i), std::string(50, 'x'));
    LogCapture log;
    bool saved = true;
    {
        // The limit covers the whole process, so the block ends before the checks, which may cause
        // writes of their own.
        FileSizeLimit limit(before.size() + 100);
        saved = prefs.save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(log.count(LogType::error), 1);
    EXPECT_EQ(read_file(folder / "prefs.json"), before);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1u) << "the temporary file was left behind";
    EXPECT_EQ(Preferences(folder.path()).get_string("zhanghao"), "old");

    // The failed save must leave the values in memory, or key199 would be missing here.
    ASSERT_TRUE(prefs.save());  // once the disk has room again
    EXPECT_EQ(Preferences(folder.path()).get_string("key199"), std::string(50, 'x'));
}

TEST(Preferences, ATemporaryFileLeftByACrashIsIgnored) {
    TempFolder folder;
    {
        Preferences prefs(folder.path());
        prefs.set_int("xuanqu", 4);
        ASSERT_TRUE(prefs.save());
    }
    // The JSON is cut short, so loading this file or treating it as damaged would show up as a
    // wrong value or a message.
    folder.write("prefs.json.tmp-Ab12Cd", R"({"format": 1, "values": {"xu)");
    LogCapture log;
    Preferences prefs(folder.path());
    EXPECT_EQ(prefs.get_int("xuanqu"), 4);
    EXPECT_TRUE(log.messages.empty());
}

}  // namespace
}  // namespace pq::engine
