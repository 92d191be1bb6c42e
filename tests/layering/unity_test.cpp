/*
 * Checks that the files of each target can be compiled together without a call reaching another
 * file's private function. One test runs the check over the source list written by the build. The
 * rest try its parts in turn: finding private functions, telling free calls from member and scoped
 * ones, and joining both into a report for files written to a temporary folder.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include "layering/file_private.hpp"
#include "layering/lines_of.hpp"
#include "support/temp_folder.hpp"

namespace pq::layering {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tree as it stands: every target's files, as the configure step lists them.
TEST(UnityBuild, NoFileOfATargetCallsAFunctionPrivateToAnother) {
    std::ifstream listed(std::filesystem::path(PQ_BINARY_DIR) / "unity_sources.txt");
    ASSERT_TRUE(listed) << "the build wrote no unity_sources.txt";
    const std::vector<UnitySource> sources = read_unity_sources(listed);
    // An empty or cut-off list would give no clashes and pass, so a plausible number of sources is
    // required first.
    ASSERT_GT(sources.size(), 100u);
    const std::vector<std::string> clashes = unity_clashes(sources);
    EXPECT_THAT(clashes, IsEmpty()) << lines_of(clashes);
}

// The text mixes heads that must be found with lines that must not: a constant, a struct with an
// indented member function, and `shared`, which follows the closed anonymous namespace and is not
// static.
TEST(UnityBuild, FindsTheFunctionsAFileKeepsToItself) {
    const std::string source = R"(namespace pq {

namespace {

constexpr int limit = 3;
std::string joined(const std::vector<int>& values) { return ""; }
template <class T>
T largest(const std::vector<T>& values) {
    return values.front();
}
struct Row {
    int count(int x);
};

}  // namespace

static bool quiet(int level) { return level < limit; }
int shared(int x) { return x; }

}  // namespace pq
)";
    // `largest` is found through the template line above it, and `quiet` through its `static`,
    // although it stands outside the anonymous namespace.
    EXPECT_EQ(private_functions(source), (std::set<std::string>{"joined", "largest", "quiet"}));
}

TEST(UnityBuild, CountsOnlyFreeCalls) {
    struct Case {
        const char* text;
        bool free;
    };
    // A space before the parenthesis still makes a call. A longer word ending in the name does
    // not, nor does the bare name without a parenthesis.
    for (const Case& c : {Case{"return joined(values);", true}, Case{"x = joined (a)", true},
                          Case{"row.joined(values)", false}, Case{"row->joined(values)", false},
                          Case{"net::joined(values)", false}, Case{"rejoined(values)", false},
                          Case{"joined", false}})
        EXPECT_EQ(free_calls(c.text).contains("joined"), c.free) << c.text;
}

// What the check is for: two files of one target, one calling `number` from its own
// namespace while the other keeps a `number` of its own; compiled together the call could
// reach the wrong one.
TEST(UnityBuild, ReportsAPrivateFunctionAnotherFileOfTheTargetCalls) {
    test::TempFolder folder;
    const auto write = [&](const char* name, const char* text) {
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before unity_clashes opens it by the returned path.
        std::ofstream(folder.path() / name) << text;
        return (folder.path() / name).string();
    };
    const std::string metrics = write("metrics.cpp", "namespace {\nstd::string number(double v) { return {}; }\n}  // namespace\n");
    const std::string desk = write("desk.cpp", "void f() { auto n = number(text); }\n");
    const std::string other = write("other.cpp", "void g() { auto n = number(text); }\n");

    // desk.cpp and other.cpp make the same call, but only desk.cpp shares a target with
    // metrics.cpp, so one line is expected. The definition in metrics.cpp also looks like a call
    // and is ignored because it is the file's own.
    EXPECT_THAT(unity_clashes({{"pq_server", metrics}, {"pq_server", desk}, {"pq_render", other}}),
                ElementsAre("pq_server: number() is private to " + metrics + " and called in " + desk));
}

}  // namespace
}  // namespace pq::layering
