/*
 * Scans C++ source as text, without parsing it, to find calls that could change meaning when a
 * target's files are compiled as one unit. One scan collects the names a file defines privately,
 * another the names it uses as free functions, and unity_clashes crosses the two between the files
 * of each target. The first scan works line by line and depends on definitions starting at column
 * 0 and on namespaces closing with a comment. The second reads raw characters, so names in
 * comments and strings count too.
 */
#include "layering/file_private.hpp"

#include <cctype>
#include <fstream>
#include <initializer_list>
#include <map>
#include <regex>
#include <sstream>

namespace pq::layering {

namespace {

/// A definition's head at column 0: a return type, then the name and its parameters.
const std::regex function_head(R"(^(?:static\s+)?(?:inline\s+)?[\w:<>,*&\s]+?[\s*&]([A-Za-z_]\w*)\()");

bool starts_with_any(std::string_view line, std::initializer_list<std::string_view> words) {
    for (std::string_view word : words)
        if (line.starts_with(word)) return true;
    return false;
}

// A path that cannot be opened gives an empty text, which adds neither private names nor calls.
std::string text_of(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::set<std::string> private_functions(std::string_view source) {
    std::set<std::string> names;
    std::istringstream lines{std::string(source)};
    std::string line;
    bool anonymous = false;
    bool after_template = false;
    while (std::getline(lines, line)) {
        // A flag is enough, not a depth: it is set by an unindented "namespace {" and cleared by
        // any line starting with "}  // namespace", a named namespace's closing line included.
        if (line.starts_with("namespace {")) {
            anonymous = true;
            continue;
        }
        if (line.starts_with("}  // namespace")) {
            anonymous = false;
            continue;
        }
        // Three kinds of line may hold a definition's head: one after a template line, one
        // starting with "static " in any namespace, and an unindented line of an anonymous
        // namespace that starts with none of the listed words. Indented lines are bodies or
        // members. The cast is needed because std::isspace is undefined for negative char values.
        const bool head = after_template || line.starts_with("static ") ||
                          (anonymous && !line.empty() && !std::isspace(static_cast<unsigned char>(line[0])) &&
                           !starts_with_any(line, {"//", "#", "}", "using ", "constexpr ", "struct ", "class ",
                                                   "enum ", "template", "const ", "namespace"}));
        // Set only after `head` was worked out, because it speaks of the next line: "template
        // <class T>" is no head itself, but "T largest(" below it is.
        after_template = anonymous && line.starts_with("template");
        std::smatch match;
        if (head && std::regex_search(line, match, function_head) && match[1] != "operator") names.insert(match[1]);
    }
    return names;
}

std::set<std::string> free_calls(std::string_view source) {
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::set<std::string> names;
    std::size_t i = 0;
    while (i < source.size()) {
        if (!word(source[i])) {
            ++i;
            continue;
        }
        // Takes the whole word before judging it, so "rejoined(" gives "rejoined" and never
        // "joined". Keywords such as `if (` are collected too; they match no function name later.
        const std::size_t start = i;
        while (i < source.size() && word(source[i])) ++i;
        std::size_t after = i;
        while (after < source.size() && source[after] == ' ') ++after;
        // The comparisons with `start` keep the look back inside the text. For an arrow both
        // characters are checked, so a plain > before a name does not make it a member.
        const bool member = start > 0 && (source[start - 1] == '.' || source[start - 1] == ':' ||
                                          (start > 1 && source.substr(start - 2, 2) == "->"));
        if (after < source.size() && source[after] == '(' && !member)
            names.insert(std::string(source.substr(start, i - start)));
    }
    return names;
}

std::vector<UnitySource> read_unity_sources(std::istream& lines) {
    std::vector<UnitySource> sources;
    UnitySource source;
    while (lines >> source.target >> source.path) sources.push_back(source);
    return sources;
}

// Grouping by target comes first, since only files of one target can meet in a unit; equal names
// in different targets are not compared.
std::vector<std::string> unity_clashes(const std::vector<UnitySource>& sources) {
    std::map<std::string, std::vector<std::string>> by_target;
    for (const UnitySource& source : sources) by_target[source.target].push_back(source.path);
    std::vector<std::string> clashes;
    for (const auto& [target, paths] : by_target) {
        // Every text and its calls are gathered before any comparison, because each file is
        // checked against all the others, earlier and later ones alike.
        std::map<std::string, std::string> texts;
        std::map<std::string, std::set<std::string>> calls;
        for (const std::string& path : paths) {
            texts[path] = text_of(path);
            calls[path] = free_calls(texts[path]);
        }
        for (const std::string& path : paths) {
            for (const std::string& name : private_functions(texts[path])) {
                if (name == "PrintTo") continue;
                // A file may call its own private function, so it is skipped here. A definition
                // also reads as `name(`, so two files that each keep a function of the same name
                // are reported once in each direction.
                for (const std::string& other : paths)
                    if (other != path && calls[other].contains(name))
                        clashes.push_back(target + ": " + name + "() is private to " + path + " and called in " + other);
            }
        }
    }
    return clashes;
}

}  // namespace pq::layering
