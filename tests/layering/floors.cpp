/*
 * Checks that the folders of a source tree depend only on folders of lower floors. The floors come
 * from a Markdown table, the arrows from scanning include lines and from a list of library links,
 * and offences weighs both against the folders that exist. Floor 0 is shared knowledge between the
 * reader and the check: read_floors refuses it, so offences can use it for a folder that has no
 * floor.
 */
#include "layering/floors.hpp"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace pq::layering {

namespace fs = std::filesystem;

Floors read_floors(std::istream& markdown) {
    // The first cell must be a number, so the table's title row and its |---|---| row fail to
    // match and are passed over.
    static const std::regex row(R"(^\|\s*(\d+)\s*\|(.*)\|\s*$)");
    static const std::regex folder(R"(`([a-z0-9_]+)`)");
    Floors floors;
    bool in_section = false;
    std::string line;
    while (std::getline(markdown, line)) {
        if (line.starts_with('#')) {
            // Any later heading, whatever its level, ends the table, so rows of other sections are
            // not read as floors.
            if (in_section) break;
            in_section = line == "### Layers";
            continue;
        }
        std::smatch cells;
        if (!in_section || !std::regex_match(line, cells, row)) continue;
        const int floor = std::stoi(cells[1].str());
        // The pattern admits digits only, so 0 is the one value caught here; offences needs it to
        // mean "no floor".
        if (floor < 1) throw FloorsError("floors count from 1, not " + cells[1].str());
        const std::string names = cells[2].str();
        for (std::sregex_iterator it(names.begin(), names.end(), folder), end; it != end; ++it) {
            const std::string name = (*it)[1].str();
            // emplace leaves an existing entry alone and returns false, so a repeated folder is
            // refused even when both rows give the same floor.
            if (!floors.emplace(name, floor).second)
                throw FloorsError("the folder " + name + " stands on two floors");
        }
    }
    if (floors.empty()) throw FloorsError("no floors under the heading \"### Layers\"");
    return floors;
}

std::vector<std::string> folders_of(const fs::path& src) {
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(src))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    // A directory iterator promises no order; sorting makes the reports come out the same on each
    // run.
    std::sort(folders.begin(), folders.end());
    return folders;
}

std::vector<Arrow> include_arrows(const fs::path& src) {
    // Captures the first folder of a quoted include. Angle brackets, and quoted names without a
    // slash, do not match.
    static const std::regex include(R"(^\s*#\s*include\s*"([a-z0-9_]+)/)");
    const std::vector<std::string> folders = folders_of(src);
    const std::set<std::string> known(folders.begin(), folders.end());
    std::vector<Arrow> arrows;
    for (const std::string& from : folders) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src / from)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".hpp" && extension != ".cpp")) continue;
            std::ifstream file(entry.path());
            std::string line;
            for (int number = 1; std::getline(file, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                const std::string to = match[1].str();
                // An include of the folder's own files is no arrow, and neither is a first part
                // that is not a folder of `src`, such as "nested/local.hpp" in a tree without
                // src/nested.
                if (to == from || !known.contains(to)) continue;
                // The path is rebuilt from "src", so a message reads src/left/left.hpp:1 wherever
                // the tree lies on disk.
                const std::string where = (fs::path("src") / fs::relative(entry.path(), src)).string();
                arrows.push_back({where + ":" + std::to_string(number), from, to});
            }
        }
    }
    return arrows;
}

std::vector<Arrow> link_arrows(std::istream& links) {
    std::vector<Arrow> arrows;
    std::string line;
    while (std::getline(links, line)) {
        std::istringstream fields(line);
        std::string target, from, linked, to;
        // A line with fewer than four words is skipped, as is a link between two libraries of the
        // same folder.
        if (!(fields >> target >> from >> linked >> to) || from == to) continue;
        arrows.push_back({target + " links " + linked, from, to});
    }
    return arrows;
}

std::vector<std::string> offences(const Floors& floors, const std::vector<std::string>& folders,
                                  const std::vector<Arrow>& arrows) {
    std::vector<std::string> found;
    const auto floor_of = [&](const std::string& folder) {
        const auto it = floors.find(folder);
        return it == floors.end() ? 0 : it->second;
    };
    // A folder missing from the table gets one line here, and the arrow loop below then skips its
    // arrows, so it is not reported again for each include.
    for (const std::string& folder : folders)
        if (floor_of(folder) == 0) found.push_back("src/" + folder + " stands on no floor");
    for (const auto& [folder, floor] : floors)
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            found.push_back("floor " + std::to_string(floor) + " names src/" + folder +
                            ", which does not exist");
    for (const Arrow& arrow : arrows) {
        const int from = floor_of(arrow.from);
        const int to = floor_of(arrow.to);
        // Only a strictly lower target passes. With left and right on floor 2, right to left is
        // "across"; ground on 1 to top on 3 is "up".
        if (from == 0 || to == 0 || to < from) continue;
        found.push_back(arrow.where + ": " + arrow.from + " (floor " + std::to_string(from) +
                        ") reaches " + (to == from ? "across to " : "up to ") + arrow.to +
                        " (floor " + std::to_string(to) + ")");
    }
    return found;
}

}  // namespace pq::layering
