// Changes grouped into one commit on a clock the test moves: one transaction for the
// group, players told only once it is committed, a failing change taken back alone.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/server_log.hpp"
#include "server/storage/commit_group.hpp"
#include "support/temp_folder.hpp"
#include "support/test_database.hpp"

namespace pq::server {
namespace {

using pq::test::TempFolder;
using testing::test_database;
using Texts = std::vector<std::string>;

const Schema notes{"notes", {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT NOT NULL)"}};

class CommitGroupTest : public ::testing::Test {
protected:
    TempFolder folder;
    Database db{test_database(folder.path()), {}};
    Millis now = 0;
    Scheduler scheduler{[this] { return now; }};
    std::ostringstream log_text;
    ServerLog log{log_text};
    int commits = 0;
    Texts told;
    Texts after;

    void SetUp() override {
        db.migrate(notes);
        db.observe_transactions([this](std::chrono::nanoseconds, Database::End end) {
            if (end == Database::End::committed) ++commits;
        });
    }

    /// A change that writes `text` and tells of it; a text of "fail" throws after writing.
    void add(CommitGroup& group, const std::string& text) {
        group.add(
            [this, text] {
                db.prepare("INSERT INTO notes (text) VALUES (?1)").execute({std::string_view(text)});
                db.after_commit([this, text] { told.push_back(text); });
                if (text == "fail") throw std::runtime_error("the change fails half-way");
            },
            [this, text] { after.push_back(text); });
    }

    Texts stored() {
        Statement select = db.prepare("SELECT text FROM notes ORDER BY id");
        Texts texts;
        Rows rows = select.query();
        while (rows.next()) texts.push_back(rows.text(0));
        return texts;
    }

    void run_until(Millis instant) {
        now = instant;
        scheduler.run_due();
    }
};

TEST_F(CommitGroupTest, ChangesWithinTheWindowShareOneCommitAndAreToldOnlyAfterIt) {
    CommitGroup group(db, scheduler, log, 20);
    add(group, "a");
    run_until(10);
    add(group, "b");
    EXPECT_EQ(group.waiting(), 2u);
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(stored().empty());

    run_until(20);  // the window of the first change is over
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(stored(), (Texts{"a", "b"}));
    EXPECT_EQ(told, (Texts{"a", "b"}));
    EXPECT_EQ(after, (Texts{"a", "b"}));

    add(group, "c");  // a new group, with a window of its own
    run_until(39);
    EXPECT_EQ(group.waiting(), 1u);
    run_until(40);
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(told, (Texts{"a", "b", "c"}));
}

TEST_F(CommitGroupTest, AFailingChangeIsTakenBackAloneAndWhatFollowsItStillRuns) {
    CommitGroup group(db, scheduler, log, 20);
    for (const char* text : {"a", "fail", "b"}) add(group, text);
    run_until(20);
    EXPECT_EQ(stored(), (Texts{"a", "b"}));
    EXPECT_EQ(told, (Texts{"a", "b"}));
    EXPECT_EQ(after, (Texts{"a", "fail", "b"}));  // the player's next battle is not lost with it
    EXPECT_NE(log_text.str().find("the change fails half-way"), std::string::npos);
}

TEST_F(CommitGroupTest, WithoutAWindowEachChangeCommitsAtOnceAndFlushLeavesNothingWaiting) {
    CommitGroup alone(db, scheduler, log, 0);
    add(alone, "a");
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(told, (Texts{"a"}));

    CommitGroup grouped(db, scheduler, log, 20);
    add(grouped, "b");
    add(grouped, "c");
    grouped.flush();  // the gentle stop
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(told, (Texts{"a", "b", "c"}));
    EXPECT_EQ(grouped.waiting(), 0u);
    EXPECT_EQ(scheduler.pending(), 0u);  // its timer went with it
    grouped.flush();  // nothing waits: no transaction
    EXPECT_EQ(commits, 2);
}

TEST_F(CommitGroupTest, AGroupPastItsBudgetLeavesTheRestForTheNextAfterWhatFellDueMeanwhile) {
    // A budget of 0 ms: every group ends after its first change.
    CommitGroup group(db, scheduler, log, 20, 0);
    for (const char* text : {"a", "b", "c"}) add(group, text);
    Texts order;
    scheduler.at(20, [&] { order.push_back("battle line, " + std::to_string(told.size()) + " told"); });
    run_until(20);
    EXPECT_EQ(commits, 3);
    EXPECT_EQ(stored(), (Texts{"a", "b", "c"}));
    EXPECT_EQ(told, (Texts{"a", "b", "c"}));
    EXPECT_EQ(after, (Texts{"a", "b", "c"}));
    EXPECT_EQ(order, (Texts{"battle line, 1 told"}));  // between the first group and the next

    for (const char* text : {"d", "e"}) add(group, text);
    group.flush();  // the gentle stop still makes everything, group after group
    EXPECT_EQ(commits, 5);
    EXPECT_EQ(told, (Texts{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(scheduler.pending(), 0u);
}

}  // namespace
}  // namespace pq::server
