// The operator's settings page describes every key a settings file may hold, and no key
// the server would refuse.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "server/settings.hpp"

namespace pq::server {
namespace {

TEST(SettingsPage, DescribesEveryKeyAndOnlyKnownOnes) {
    std::ifstream in(PQ_DOCS_DIR "/settings.md");
    ASSERT_TRUE(in) << PQ_DOCS_DIR "/settings.md";

    // Each key is a table row of its own: | `key` | default | what it does |
    std::set<std::string> documented;
    const std::regex row(R"(^\| `([a-z0-9_]+)` \|)");
    std::smatch match;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, match, row)) documented.insert(match[1]);

    const std::vector<std::string> names = setting_names();
    const std::set<std::string> known(names.begin(), names.end());
    for (const std::string& name : known) EXPECT_TRUE(documented.contains(name)) << name << " is not on the page";
    for (const std::string& name : documented) EXPECT_TRUE(known.contains(name)) << name << " is no setting";
}

}  // namespace
}  // namespace pq::server
