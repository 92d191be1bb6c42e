// The PostgreSQL password read from a file (or systemd's credential) into the URL libpq
// gets, and kept out of everything that prints the URL.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "server/command_line.hpp"
#include "server/storage/database.hpp"
#include "server/storage/database_password.hpp"
#include "support/temp_folder.hpp"

namespace pq::server {
namespace {

/// The value libpq itself reads for `keyword` from `url`.
std::optional<std::string> libpq_reads(const std::string& url, const std::string& keyword) {
    char* error = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(url.c_str(), &error),
                                                                                &PQconninfoFree);
    if (!options) {
        const std::string message = error ? error : "?";
        PQfreemem(error);
        ADD_FAILURE() << url << ": " << message;
        return std::nullopt;
    }
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option)
        if (keyword == option->keyword && option->val) return std::string(option->val);
    return std::nullopt;
}

TEST(DatabasePassword, ReachesLibpqExactlyAndNeverShowsInTheRedactedUrl) {
    const std::string awkward = "p@ss:w/rd?&=%20 ü'\"";
    for (const std::string url : {"postgresql://pq@db.internal:5432/world",
                                  "postgresql://pq@db.internal/world?options=-csearch_path%3Dworld2"}) {
        SCOPED_TRACE(url);
        const std::string with = with_database_password(url, awkward);
        EXPECT_EQ(libpq_reads(with, "password"), awkward);
        EXPECT_EQ(libpq_reads(with, "user"), "pq");
        EXPECT_EQ(libpq_reads(with, "dbname"), "world");
        EXPECT_EQ(redacted_location(with).find("p%40ss"), std::string::npos) << redacted_location(with);
        EXPECT_NE(redacted_location(with).find("password=***"), std::string::npos) << redacted_location(with);
    }
    EXPECT_EQ(libpq_reads(with_database_password("postgresql://pq@h/w?options=-csearch_path%3Dw2", "x"), "options"),
              "-csearch_path=w2");
    EXPECT_EQ(redacted_location("postgresql://pq:secret@h/w?sslmode=require&password=other"),
              "postgresql://pq:***@h/w?sslmode=require&password=***");
}

struct Case {
    const char* what;
    std::string db;
    std::string file_text;              ///< written as the named file, or as the credential
    bool named = true;                  ///< db_password_file names it; else only the credential is there
    std::optional<std::string> password;  ///< what libpq then reads; nullopt: no password
    const char* refusal = nullptr;      ///< or the SettingsError it gives
};

TEST(DatabasePassword, FromTheNamedFileOrSystemdsCredential) {
    const std::string url = "postgresql://pq@127.0.0.1:5432/world";
    const std::vector<Case> cases = {
        {"the first line of the named file", url, "s3cret\nignored\n", true, "s3cret"},
        {"a file written on another system", url, "s3cret\r\n", true, "s3cret"},
        {"the credential systemd gives", url, "from-systemd\n", false, "from-systemd"},
        {"an empty file is no password", url, "", true, std::nullopt},
        {"a credential left for an SQLite server", "/var/lib/panelquest/world.sqlite3", "x\n", false, std::nullopt},
        {"a file named for an SQLite server", "/var/lib/panelquest/world.sqlite3", "x\n", true, std::nullopt,
         "db_password_file is for a postgresql:// db"},
        {"a password in the URL as well", "postgresql://pq:old@127.0.0.1/world", "new\n", true, std::nullopt,
         "holds a password as well"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempFolder folder;
        ServerSettings settings;
        settings.db = c.db;
        if (c.named) settings.db_password_file = folder.write("pg.txt", c.file_text);
        else folder.write(std::string(database_password_credential), c.file_text);
        const std::string credentials = folder.path().string();
        if (c.refusal) {
            try {
                apply_database_password(settings, credentials.c_str());
                ADD_FAILURE() << "accepted";
            } catch (const SettingsError& error) {
                EXPECT_NE(std::string(error.what()).find(c.refusal), std::string::npos) << error.what();
                EXPECT_EQ(std::string(error.what()).find("new"), std::string::npos) << "the password is not shown";
            }
            continue;
        }
        apply_database_password(settings, credentials.c_str());
        if (c.password) EXPECT_EQ(libpq_reads(settings.db.string(), "password"), c.password);
        else EXPECT_EQ(settings.db, c.db) << "the location is left as it was";
    }
}

TEST(DatabasePassword, ANamedFileThatCannotBeReadStopsTheStart) {
    ServerSettings settings;
    settings.db = "postgresql://pq@127.0.0.1/world";
    settings.db_password_file = "/no/such/pg-password";
    EXPECT_THROW(apply_database_password(settings, nullptr), SettingsError);

    ServerSettings without;  // no file named and no credentials folder: nothing changes
    without.db = settings.db;
    apply_database_password(without, nullptr);
    apply_database_password(without, "");
    EXPECT_EQ(without.db, settings.db);
}

TEST(DatabasePassword, TheProgramsCommandLineTakesItFromTheServiceManager) {
    const test::TempFolder folder;
    folder.write(std::string(database_password_credential), "from-the-unit\n");
    const char* saved = std::getenv("CREDENTIALS_DIRECTORY");
    const std::string keep = saved ? saved : "";
    ::setenv("CREDENTIALS_DIRECTORY", folder.path().c_str(), 1);
    const std::vector<std::string_view> arguments = {"--db", "postgresql://pq@127.0.0.1/world"};
    const CommandLine parsed = parse_command_line(arguments);
    if (saved) ::setenv("CREDENTIALS_DIRECTORY", keep.c_str(), 1);
    else ::unsetenv("CREDENTIALS_DIRECTORY");
    EXPECT_EQ(libpq_reads(parsed.settings.db.string(), "password"), "from-the-unit");
}

}  // namespace
}  // namespace pq::server
